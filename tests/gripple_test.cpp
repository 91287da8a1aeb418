// Gripple: its tables against their geometry, and whole moves on a headless board.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "puzzle_fixture.h"
#include "puzzles/puzzle_rows.h"
#include "puzzles/gripple.h"
#include "puzzles/gripple_sheet.h"

namespace blivo {
namespace {

using testing::ComposeSprite;
using testing::Difference;

// Counts how often each value occurs over all cells of the grid, keyed by value.
std::map<int, int> CountColours(const GrippleGrid& g) {
  std::map<int, int> count;
  for (const auto& column : g)
    for (std::uint8_t v : column) ++count[v];
  return count;
}

// For each of the 50 patterns, the 4 by 4 cells, counted from 1, must hold each class 1 to 4
// exactly four times.
TEST(GrippleTables, EveryPatternHoldsFourOfEachClass) {
  for (int n = 1; n <= 50; ++n) {
    std::map<int, int> count;
    for (int c = 1; c <= 4; ++c)
      for (int r = 1; r <= 4; ++r) ++count[GripplePatternClass(n, c, r)];
    EXPECT_EQ(count, (std::map<int, int>{{1, 4}, {2, 4}, {3, 4}, {4, 4}})) << "pattern " << n;
  }
}

// The 24 orders must each use all four colours once and must all differ, so together they are
// every permutation of four (4! = 24).
TEST(GrippleTables, ColourOrdersAreTheTwentyFourPermutations) {
  std::set<std::array<int, 4>> orders;
  for (int o = 0; o < 24; ++o) {
    std::array<int, 4> order{};
    for (int k = 1; k <= 4; ++k) order[k - 1] = GrippleColourOrder(o, k);
    std::set<int> used(order.begin(), order.end());
    EXPECT_EQ(used, (std::set<int>{1, 2, 3, 4}));
    orders.insert(order);
  }
  EXPECT_EQ(orders.size(), 24u);
}

TEST(GrippleTables, PlatesCoverTheirBlockAndCentreOnIt) {
  std::map<std::pair<int, int>, int> owners;
  for (int p = 1; p <= 5; ++p) {
    const auto cells = GrippleRotorCells(p);
    const BoardPoint centre = GrippleRotorCentre(p);
    // The plate's centre is where its four pieces meet: the design's places,
    // the corners first by rows, the middle plate third.
    const BoardPoint designed[5] = {{105, 105}, {225, 105}, {165, 165}, {105, 225}, {225, 225}};
    EXPECT_EQ(centre.x, designed[p - 1].x) << "plate " << p;
    EXPECT_EQ(centre.y, designed[p - 1].y) << "plate " << p;
    for (int k = 0; k < 4; ++k) {
      ++owners[{cells[k].c, cells[k].r}];
      // Frame 0 puts each piece on its own cell.
      const BoardPoint offset = GrippleFrameOffset(0, k);
      EXPECT_EQ(centre.x + offset.x, 60 * cells[k].c + 15);
      EXPECT_EQ(centre.y + offset.y, 60 * cells[k].r + 15);
    }
  }
  // The plates reach all 16 cells. Each middle cell (columns and rows 2 to 3) belongs to two
  // plates, the middle one and a corner one; every other cell belongs to one.
  EXPECT_EQ(owners.size(), 16u);
  for (const auto& [cell, n] : owners) {
    const bool middle = cell.first >= 2 && cell.first <= 3 && cell.second >= 2 && cell.second <= 3;
    EXPECT_EQ(n, middle ? 2 : 1);
  }
}

// A piece spans from 25 before its offset to 24 after it. For frames 0 to 5 it must stay within
// -65..64 of the centre, the 130-pixel square that gets redrawn. For plate 3 at 165 that square is
// Rect{100,100,130,130}.
TEST(GrippleTables, EveryFrameKeepsThePiecesInsideThePlateSquare) {
  for (int f = 0; f <= 5; ++f)
    for (int k = 0; k < 4; ++k) {
      const BoardPoint o = GrippleFrameOffset(f, k);
      EXPECT_GE(o.x - 25, -65);
      EXPECT_LE(o.x + 24, 64);
      EXPECT_GE(o.y - 25, -65);
      EXPECT_LE(o.y + 24, 64);
    }
}

// A point hits a plate only when it is less than 20 pixels from the centre on both axes. For plate
// 1 at 105, the points 86 and 124 hit while 85 and 125 miss. Points off every plate give 0.
TEST(GrippleHit, StrictSquareOfThirtyNineAroundEachCentre) {
  struct Case {
    int x, y, plate;
  } cases[] = {
      {105, 105, 1}, {86, 86, 1},   {124, 124, 1}, {85, 105, 0},  {125, 105, 0},
      {105, 85, 0},  {105, 125, 0}, {225, 105, 2}, {165, 165, 3}, {146, 184, 3},
      {105, 225, 4}, {225, 225, 5}, {244, 244, 5}, {40, 40, 0},   {290, 290, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GrippleHitPlate(c.x, c.y), c.plate) << c.x << "," << c.y;
}

class GrippleBoardTest : public testing::PuzzleBoard {
 protected:
  // Every board test loads Gripple with the b1.bmp picture; shown and host from PuzzleBoard are
  // read afterwards.
  void SetUp() override { Use(Gripple, "b1.bmp"); }

  // Each cell gets its own value, 1 + 4*c + r, from 1 at [0][0] to 16 at [3][3], so any moved
  // piece can be traced.
  static GrippleGrid Numbered() {
    GrippleGrid g{};
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) g[c][r] = static_cast<std::uint8_t>(1 + c * 4 + r);
    return g;
  }
};

TEST_F(GrippleBoardTest, TurnsFollowTheCellCycles) {
  // Left button: (1,1) -> (1,2) -> (2,2) -> (2,1) -> (1,1) for plate 1, and so on.
  const int cycles[5][4][2] = {
      {{1, 1}, {1, 2}, {2, 2}, {2, 1}}, {{3, 1}, {3, 2}, {4, 2}, {4, 1}}, {{2, 2}, {2, 3}, {3, 3}, {3, 2}},
      {{1, 3}, {1, 4}, {2, 4}, {2, 3}}, {{3, 3}, {3, 4}, {4, 4}, {4, 3}}};
  for (int p = 1; p <= 5; ++p) {
    GrippleBoard = Numbered();
    const GrippleGrid before = GrippleBoard;
    GrippleTurnLeft(p);
    for (int i = 0; i < 4; ++i) {
      const auto* from = cycles[p - 1][i];
      const auto* to = cycles[p - 1][(i + 1) % 4];
      // The cycles count from 1 and the grid from 0, hence the - 1 on every index.
      EXPECT_EQ(GrippleBoard[to[0] - 1][to[1] - 1], before[from[0] - 1][from[1] - 1]) << "plate " << p;
    }
    GrippleTurnRight(p);
    EXPECT_EQ(GrippleBoard, before) << "right undoes left, plate " << p;
  }
}

// The rest place of a plate that lies nearest to an offset from its centre.
int NearestPosition(BoardPoint offset) {
  // Collects the four rest offsets of frame 0 and returns the index of the one nearest to offset.
  std::vector<BoardPoint> rest;
  for (int k = 0; k < 4; ++k) rest.push_back(GrippleFrameOffset(0, k));
  return testing::Nearest(rest, offset);
}

// Frame 1 must still lie nearest each piece's own place, and frame 5 nearest the place the left
// turn gives it.
TEST_F(GrippleBoardTest, TheFramesCarryEachPieceFromItsPlaceTowardsTheOneTheLeftTurnGivesIt) {
  for (int p = 1; p <= 5; ++p) {
    GrippleBoard = Numbered();
    const GrippleGrid before = GrippleBoard;
    GrippleTurnLeft(p);
    const auto cells = GrippleRotorCells(p);
    for (int k = 0; k < 4; ++k) {
      int to = -1;
      for (int j = 0; j < 4; ++j)
        if (GrippleBoard[cells[j].c - 1][cells[j].r - 1] == before[cells[k].c - 1][cells[k].r - 1]) to = j;
      EXPECT_EQ(NearestPosition(GrippleFrameOffset(1, k)), k) << "plate " << p << " position " << k;
      EXPECT_EQ(NearestPosition(GrippleFrameOffset(5, k)), to) << "plate " << p << " position " << k;
    }
  }
}

// One left turn moves exactly the plate's four pieces; three more left turns, or four right turns,
// restore the board.
TEST_F(GrippleBoardTest, FourTurnsRestoreAndOthersStayPut) {
  for (int p = 1; p <= 5; ++p) {
    GrippleBoard = Numbered();
    const GrippleGrid before = GrippleBoard;
    GrippleTurnLeft(p);
    int moved = 0;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) moved += GrippleBoard[c][r] != before[c][r];
    EXPECT_EQ(moved, 4);
    for (int i = 0; i < 3; ++i) GrippleTurnLeft(p);
    EXPECT_EQ(GrippleBoard, before);
    for (int i = 0; i < 4; ++i) GrippleTurnRight(p);
    EXPECT_EQ(GrippleBoard, before);
  }
}

// Each of the 500 mixes must pick a pattern from 1 to 50 that differs from the previous one, keep
// four of each colour in the target, and leave the pieces where they are.
TEST_F(GrippleBoardTest, MixNeverRepeatsThePatternAndKeepsFourOfEachColour) {
  GrippleInit();
  EXPECT_NE(GripplePatternNo, 0);
  const std::map<int, int> four{{1, 4}, {2, 4}, {3, 4}, {4, 4}};
  EXPECT_EQ(CountColours(GrippleBoard), four);
  for (int i = 0; i < 500; ++i) {
    const int previous = GripplePatternNo;
    const GrippleGrid board = GrippleBoard;
    GrippleMix();
    ASSERT_NE(GripplePatternNo, previous);
    ASSERT_GE(GripplePatternNo, 1);
    ASSERT_LE(GripplePatternNo, 50);
    ASSERT_EQ(CountColours(GrippleTarget), four);
    ASSERT_EQ(GrippleBoard, board) << "mix leaves the pieces where they are";
  }
}

TEST_F(GrippleBoardTest, MixDrawsNothing) {
  GrippleInit();
  GrippleMix();
  EXPECT_TRUE(shown.empty());
}

// The plate square as the player must see it: background, then the four pieces
// at the frame's places, composed without the raster layer.
Bitmap ExpectedPlate(int p, int f) {
  using namespace gripple_sheet;
  // Starts from the background and composes each piece centred, half a piece size back, on the
  // plate centre plus that frame's offset, using the value its cell holds.
  Bitmap expected = BackgroundBitmap;
  const BoardPoint centre = GrippleRotorCentre(p);
  const auto cells = GrippleRotorCells(p);
  for (int k = 0; k < 4; ++k) {
    const BoardPoint at = centre + GrippleFrameOffset(f, k);
    const int v = GrippleBoard[cells[k].c - 1][cells[k].r - 1];
    ComposeSprite(expected, at.x - kPieceSize / 2, at.y - kPieceSize / 2, kPieceMask, Piece(v), BackgroundBitmap);
  }
  return expected;
}

TEST_F(GrippleBoardTest, OnePlateFrameShowsThePiecesOnTheirArc) {
  GrippleBoard = {{{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}}};
  // Frames 0, 3 and 5 of the middle plate must each show exactly the 130-pixel square around
  // (165,165) and match the composed picture pixel by pixel.
  for (int f : {0, 3, 5}) {
    shown.clear();
    GrippleDrawRotor(3, f);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (Rect{100, 100, 130, 130}));
    const Bitmap expected = ExpectedPlate(3, f);
    for (int y = 100; y < 230; ++y)
      for (int x = 100; x < 230; ++x)
        ASSERT_EQ(BoardScreen.bitmap.pixel(x, y), expected.pixel(x, y)) << "frame " << f << " at " << x << "," << y;
  }
}

TEST_F(GrippleBoardTest, TargetPictureIsTheTargetInSmallPieces) {
  using namespace gripple_sheet;
  GrippleInit();
  GrippleDraw();
  // The target picture fills x 336 to 470 and y 27 to 161, with each target value drawn as a small
  // piece at TargetPiece(c, r).
  Bitmap expected = BackgroundBitmap;
  for (int c = 1; c <= 4; ++c)
    for (int r = 1; r <= 4; ++r) {
      const Rect at = TargetPiece(c, r);
      ComposeSprite(expected, at.x, at.y, kSmallMask, SmallPiece(GrippleTarget[c - 1][r - 1]), BackgroundBitmap);
    }
  for (int y = 27; y < 162; ++y)
    for (int x = 336; x < 471; ++x) ASSERT_EQ(BoardScreen.bitmap.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
  // A new target replaces the old one completely.
  GrippleMix();
  // Only the first small piece is checked, against a fresh background, which shows that nothing of
  // the old piece is left beneath it.
  GrippleDrawTarget();
  const int v = GrippleTarget[0][0];
  Bitmap single = BackgroundBitmap;
  ComposeSprite(single, 336, 27, kSmallMask, SmallPiece(v), BackgroundBitmap);
  for (int y = 27; y < 57; ++y)
    for (int x = 336; x < 366; ++x) ASSERT_EQ(BoardScreen.bitmap.pixel(x, y), single.pixel(x, y));
}

TEST_F(GrippleBoardTest, AMoveAnimatesOnlyThePlateSquareAndEndsAtRest) {
  GrippleInit();
  GrippleDraw();
  GameState[Gripple] = Ready;
  const Bitmap before = BoardScreen.bitmap;
  const GrippleGrid board = GrippleBoard;
  // Plate 4 centres at (105,225). Its animation must be five 30 ms steps that change pixels only
  // inside the square {40,160,130,130}, which is 105-65 by 225-65.
  EXPECT_TRUE(PuzzleRowOf(Gripple).turnsAt(105, 225));
  GrippleMouseLeft(105, 225);  // plate 4
  EXPECT_EQ(host.waves, std::vector<int>{4});
  EXPECT_EQ(host.delays, std::vector<std::uint32_t>(5, 30));
  EXPECT_TRUE(testing::FramesChangeOnlyInside(host.frames, before, {40, 160, 130, 130}));
  const GrippleGrid turned = GrippleBoard;
  // Replaying the turn on the saved board checks that the click made exactly one left turn of
  // plate 4.
  GrippleBoard = board;
  GrippleTurnLeft(4);
  EXPECT_EQ(GrippleBoard, turned);
  // Right then restores the board and the picture.
  GrippleMouseRight(105, 225);
  EXPECT_EQ(GrippleBoard, board);
  // An empty difference rectangle means the picture is exactly as before.
  EXPECT_EQ(Difference(before, BoardScreen.bitmap), Rect{});
}

TEST_F(GrippleBoardTest, AMissDoesNothingAtAll) {
  GrippleInit();
  GameState[Gripple] = Ready;
  const GrippleGrid board = GrippleBoard;
  // (45,45) lies off every plate and (125,105) is 20 pixels from plate 1's centre, so neither may
  // turn, draw or record anything.
  EXPECT_FALSE(PuzzleRowOf(Gripple).turnsAt(45, 45));
  EXPECT_FALSE(PuzzleRowOf(Gripple).turnsAt(125, 105));
  GrippleMouseLeft(45, 45);
  GrippleMouseRight(125, 105);
  EXPECT_TRUE(host.waves.empty());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(GrippleBoard, board);
}

TEST_F(GrippleBoardTest, TheSolvingTurnCallsTheSolvedSequence) {
  GrippleInit();
  // The board is one left turn of plate 2 from the target. The right click at (225,105) solves it
  // and calls the solved sequence once; the next left click unsolves it without a second call.
  GrippleBoard = GrippleTarget;
  GrippleTurnLeft(2);
  GameState[Gripple] = Running;
  GrippleMouseRight(225, 105);
  EXPECT_TRUE(GrippleIsSolved());
  EXPECT_EQ(host.solvedCalls, 1);
  GrippleMouseLeft(225, 105);
  EXPECT_FALSE(GrippleIsSolved());
  EXPECT_EQ(host.solvedCalls, 1);
}

}  // namespace
}  // namespace blivo
