// Wedding: its tables against their geometry, and whole moves on a headless board.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "puzzle_fixture.h"
#include "puzzles/puzzle_rows.h"
#include "puzzles/wedding.h"
#include "puzzles/wedding_sheet.h"

namespace blivo {
namespace {

using testing::ComposeSprite;
using testing::Difference;

// Centre of ball j on ring r of variant v: the angle starts at 45 degrees and grows by one
// stepAngle per index. Since the steps make a full turn (checked at 95), variant one's 12 balls
// per ring put j = 3 at 135 degrees.
BoardPoint Position(int v, int r, int j) {
  return WeddingBallCentre(r, 45 + j * static_cast<double>(WeddingVariants(v).stepAngle));
}

// Each drawn point must hold a single cell, and exactly two index pairs of the two rings meet. The
// top crossing (249,95) holds cell 1 and the bottom one (249,237) holds secondCrossing.
TEST(WeddingTables, TheRingsMeetOnTheCrossingCellsAndNowhereElse) {
  for (int v = 1; v <= 4; ++v) {
    const int n = WeddingVariants(v).ballsPerRing;
    // A set per point, so two different cells drawn on the same spot show up as size 2.
    std::map<std::pair<int, int>, std::set<int>> cellsAt;
    for (int r = 1; r <= 2; ++r)
      for (int j = 0; j < n; ++j) {
        const BoardPoint p = Position(v, r, j);
        cellsAt[{p.x, p.y}].insert(WeddingRingList(v, r)[j]);
      }
    int shared = 0;
    for (const auto& [point, cells] : cellsAt) {
      ASSERT_EQ(cells.size(), 1u) << "variant " << v << ": one cell per point";
      if (point == std::pair{249, 95}) {
        EXPECT_EQ(*cells.begin(), 1);
      }
      if (point == std::pair{249, 237}) {
        EXPECT_EQ(*cells.begin(), WeddingVariants(v).secondCrossing);
      }
    }
    // Counted over index pairs, not over points, so a ring meeting itself at one point would also
    // raise the count.
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k)
        if (Position(v, 1, j) == Position(v, 2, k)) {
          ++shared;
          EXPECT_EQ(WeddingRingList(v, 1)[j], WeddingRingList(v, 2)[k]);
        }
    EXPECT_EQ(shared, 2) << "variant " << v;
    // Ring 1 meets ring 2 at index 0 against n/4 and at 3n/4 against n/2. For n = 12 that is ring
    // 1's index 0 with ring 2's index 3, and ring 1's index 9 with ring 2's index 6, as the table
    // at 57 shows.
    EXPECT_EQ(Position(v, 1, 0), (BoardPoint{249, 95}));
    EXPECT_EQ(Position(v, 2, n / 4), (BoardPoint{249, 95}));
    EXPECT_EQ(Position(v, 1, 3 * n / 4), (BoardPoint{249, 237}));
    EXPECT_EQ(Position(v, 2, n / 2), (BoardPoint{249, 237}));
  }
}

TEST(WeddingTables, VariantOnePositionsAsDrawn) {
  const BoardPoint ring1[12] = {{249, 95}, {204, 69}, {152, 69}, {107, 95}, {81, 140}, {81, 192},
                                  {107, 237}, {152, 263}, {204, 263}, {249, 237}, {275, 192}, {275, 140}};
  for (int j = 0; j < 12; ++j) {
    EXPECT_EQ(Position(1, 1, j), ring1[j]) << j;
    // Ring 2 is ring 1 moved 142 pixels to the right.
    EXPECT_EQ(Position(1, 2, j), (BoardPoint{ring1[j].x + 142, ring1[j].y})) << j;
  }
}

// Each variant has 24 slots per ring list, and the slots from n on are zero. Cells run from 1 to
// 2n-2, each once except the two crossings, which stand in both lists. For n = 12 that is 22
// cells.
TEST(WeddingTables, EveryCellStandsInARingAndTheTargetsCountRight) {
  for (int v = 1; v <= 4; ++v) {
    const int n = WeddingVariants(v).ballsPerRing;
    std::map<int, int> lists;
    for (int r = 1; r <= 2; ++r)
      for (int j = 0; j < 24; ++j) {
        const int cell = WeddingRingList(v, r)[j];
        if (j >= n) {
          EXPECT_EQ(cell, 0);
          continue;
        }
        ++lists[cell];
      }
    EXPECT_EQ(static_cast<int>(lists.size()), 2 * n - 2);
    for (const auto& [cell, count] : lists) {
      EXPECT_GE(cell, 1);
      EXPECT_LE(cell, 2 * n - 2);
      const bool crossing = cell == 1 || cell == WeddingVariants(v).secondCrossing;
      EXPECT_EQ(count, crossing ? 2 : 1) << "variant " << v << " cell " << cell;
    }
    std::map<int, int> colours;
    // Targets span all 46 cells: colours 1 and 4 get n/2-1 cells, and 2 and 3 get n/2. Together
    // they make 2n-2, so for n = 12 that is 5+6+6+5 = 22, with the other 24 cells at colour 0.
    for (int c = 1; c <= 46; ++c) ++colours[WeddingTarget(v, c)];
    EXPECT_EQ(colours[1], n / 2 - 1);
    EXPECT_EQ(colours[2], n / 2);
    EXPECT_EQ(colours[3], n / 2);
    EXPECT_EQ(colours[4], n / 2 - 1);
    EXPECT_EQ(colours[0], 46 - (2 * n - 2));
  }
}

TEST(WeddingTables, TheFramesDivideAStepIntoThirdsAndTheStepsMakeAFullTurn) {
  for (int v = 1; v <= kWeddingVariantCount; ++v) {
    const WeddingVariantInfo& info = WeddingVariants(v);
    // A step is drawn as three equal frame angles, which is why frames 1 and 2 are checked at 197.
    EXPECT_FLOAT_EQ(3 * info.frameAngle, info.stepAngle) << "variant " << v;
    EXPECT_FLOAT_EQ(info.ballsPerRing * info.stepAngle, 360.0f) << "variant " << v;
  }
}

TEST(WeddingClick, TheHalvesOfTheBoardChooseTheRing) {
  // Ring 1 takes x up to 249 and ring 2 takes x from 250.
  EXPECT_EQ(WeddingRingAt(0), 1);
  EXPECT_EQ(WeddingRingAt(249), 1);
  EXPECT_EQ(WeddingRingAt(250), 2);
  EXPECT_EQ(WeddingRingAt(499), 2);
}

class WeddingBoardTest : public testing::PuzzleBoard {
 protected:
  void SetUp() override {
    // Each test starts on variant one of the Wedding puzzle with the "b4.bmp" sheet.
    Use(Wedding, "b4.bmp");
    WeddingVariant = 1;
  }

  std::map<int, int> Colours() const {
    std::map<int, int> count;
    // Only cells 1..46 are counted, so cell 0 of WeddingBoard plays no part.
    for (int c = 1; c <= 46; ++c) ++count[WeddingBoard[c]];
    return count;
  }
};

TEST_F(WeddingBoardTest, StepsRestoreAndMoveTheCrossingsAlongTheTurnedRing) {
  for (int v = 1; v <= 4; ++v) {
    WeddingVariant = v;
    WeddingMix();
    const int n = WeddingVariants(v).ballsPerRing;
    // Numbering the ring cells with their own index makes every ball traceable through a move.
    for (int c = 1; c <= 2 * n - 2; ++c) WeddingBoard[c] = static_cast<std::uint8_t>(c);
    const auto board = WeddingBoard;
    // One forward step of ring 1 carries the ball at index j to index j+1, wrapping at n.
    WeddingStepForward(1);
    for (int j = 0; j < n; ++j)
      EXPECT_EQ(WeddingBoard[WeddingRings[0][(j + 1) % n]], board[WeddingRings[0][j]]);
    for (int j = 0; j < n; ++j) {
      const int cell = WeddingRings[1][j];
      if (cell != 1 && cell != WeddingVariants(v).secondCrossing) {
        EXPECT_EQ(WeddingBoard[cell], board[cell]);
      }
    }
    // The right ring now holds on its crossings what the left ring brought there.
    EXPECT_EQ(WeddingBoard[WeddingRings[1][n / 4]], board[WeddingRings[0][n - 1]]);
    WeddingStepBack(1);
    EXPECT_EQ(WeddingBoard, board);
    // n forward steps of ring 2 are a full turn and must give back the start.
    for (int i = 0; i < n; ++i) WeddingStepForward(2);
    EXPECT_EQ(WeddingBoard, board);
  }
}

TEST_F(WeddingBoardTest, MixKeepsTheCountsAndShowsTheTarget) {
  for (int v = 1; v <= 4; ++v) {
    WeddingVariant = v;
    GameState[Wedding] = Running;
    WeddingMix();
    // Mixing leaves the game state alone.
    EXPECT_EQ(GameState[Wedding], Running) << "the window deals, not the mix";
    const int n = WeddingVariants(v).ballsPerRing;
    std::map<int, int> colours = Colours();
    EXPECT_EQ(colours[0], 46 - (2 * n - 2)) << "unused cells stay empty";
    EXPECT_EQ(colours[1], n / 2 - 1);
    EXPECT_EQ(colours[2], n / 2);
    EXPECT_EQ(colours[3], n / 2);
    EXPECT_EQ(colours[4], n / 2 - 1);
    // The variant's target picture must be copied from the sheet onto the target spot of the
    // background.
    const Rect spot = wedding_sheet::kTargetSpot, target = wedding_sheet::Target(v);
    for (int y = 0; y < target.h; ++y)
      for (int x = 0; x < target.w; ++x)
        ASSERT_EQ(BackgroundBitmap.pixel(spot.x + x, spot.y + y), BackgroundBitmap.pixel(target.x + x, target.y + y));
  }
}

// The ring area as a frame of ring 2's turn must look: ring 1's own balls at
// rest, ring 2's balls, the crossings among them, moved on by the frame.
Bitmap ExpectedFrame(int f) {
  // Starts from the background and composes each ball over it, centring the sprite by taking half
  // its size off the centre.
  const WeddingVariantInfo& v = WeddingVariants(WeddingVariant);
  Bitmap expected = BackgroundBitmap;
  for (int r = 1; r <= 2; ++r)
    for (int j = 0; j < v.ballsPerRing; ++j) {
      const int cell = WeddingRings[r - 1][j];
      // Ring 1 skips the crossing cells, because they turn with ring 2 and are drawn at ring 2's
      // moved angle.
      if (r == 1 && (cell == 1 || cell == v.secondCrossing)) continue;
      const double angle = 45 + j * static_cast<double>(v.stepAngle) + (r == 2 ? f * static_cast<double>(v.frameAngle) : 0);
      const BoardPoint c = WeddingBallCentre(r, angle);
      ComposeSprite(expected, c.x - v.balls.half(), c.y - v.balls.half(), v.balls.Mask(),
                    v.balls.Ball(WeddingBoard[cell]), BackgroundBitmap);
    }
  return expected;
}

TEST_F(WeddingBoardTest, CrossingBallsTravelOnlyWithTheTurnedRing) {
  for (int variant : {1, 4}) {
    WeddingVariant = variant;
    WeddingMix();
    WeddingDraw();
    const Bitmap before = BoardScreen.bitmap;
    const auto board = WeddingBoard;
    host.frames.clear();
    WeddingMouseLeft(250);
    // One click records two frames.
    ASSERT_EQ(host.frames.size(), 2u);
    // The click has already moved the board, so the old arrangement is put back to rebuild the
    // frames.
    WeddingBoard = board;  // the frames were drawn with the old arrangement
    for (int f = 1; f <= 2; ++f) {
      const Bitmap expected = ExpectedFrame(f);
      // Only the ring area, x 50..449 and y 30..299, is compared.
      for (int y = 30; y < 300; ++y)
        for (int x = 50; x < 450; ++x)
          ASSERT_EQ(host.frames[f - 1].pixel(x, y), expected.pixel(x, y)) << "variant " << variant << " frame " << f << " at " << x << "," << y;
    }
    // Repeating the click's step and then turning ring 2 back with the right button redraws the
    // start. The screen must then equal the one drawn before the first click.
    WeddingStepForward(2);
    WeddingMouseRight(400);
    WeddingStepBack(2);
    EXPECT_EQ(Difference(before, BoardScreen.bitmap), Rect{});
  }
}

TEST_F(WeddingBoardTest, EveryClickTurnsARing) {
  WeddingMix();
  const auto board = WeddingBoard;
  for (int x : {0, 249, 250, 499}) EXPECT_TRUE(PuzzleRowOf(Wedding).turnsAt(x, 150)) << x;
  WeddingMouseLeft(10);
  // A click plays one wave and makes two 30-unit delays, as many as the frames counted at 195.
  EXPECT_EQ(host.waves, std::vector<int>{5});
  EXPECT_EQ(host.delays, std::vector<std::uint32_t>(2, 30));
  // The right button turns ring 1 back, undoing the left click.
  WeddingMouseRight(249);
  EXPECT_EQ(WeddingBoard, board);
  // Twelve left clicks on ring 2 of variant one, whose rings hold 12 balls, are a full turn.
  for (int i = 0; i < 12; ++i) WeddingMouseLeft(499);
  EXPECT_EQ(WeddingBoard, board);
}

TEST_F(WeddingBoardTest, OptionStepsWithoutWrappingAndShowsTheNewTarget) {
  WeddingMix();
  GameState[Wedding] = Running;
  const auto board = WeddingBoard;
  // Stepping back from variant one does not wrap: nothing changes and nothing is shown.
  WeddingOption(false);
  EXPECT_EQ(WeddingVariant, 1);
  EXPECT_EQ(WeddingBoard, board);
  EXPECT_EQ(GameState[Wedding], Running);
  EXPECT_TRUE(shown.empty());
  for (int v = 2; v <= 4; ++v) {
    WeddingOption(true);
    EXPECT_EQ(WeddingVariant, v);
    const Rect spot = wedding_sheet::kTargetSpot, target = wedding_sheet::Target(v);
    for (int y = 0; y < target.h; ++y)
      for (int x = 0; x < target.w; ++x)
        ASSERT_EQ(BoardScreen.bitmap.pixel(spot.x + x, spot.y + y), BackgroundBitmap.pixel(target.x + x, target.y + y));
  }
  shown.clear();
  // At variant 4 stepping forward stops, and again nothing is shown.
  WeddingOption(true);
  EXPECT_EQ(WeddingVariant, 4);
  EXPECT_TRUE(shown.empty());
}

TEST_F(WeddingBoardTest, SolvingRunsTheSolvedSequence) {
  WeddingMix();
  for (int c = 1; c <= 46; ++c) WeddingBoard[c] = static_cast<std::uint8_t>(WeddingTarget(1, c));
  EXPECT_TRUE(WeddingIsSolved());
  WeddingStepForward(2);
  EXPECT_FALSE(WeddingIsSolved());
  GameState[Wedding] = Running;
  // Turning ring 2 back restores the solved arrangement. With the game running this reports solved
  // exactly once.
  WeddingMouseRight(300);
  EXPECT_EQ(host.solvedCalls, 1);
}

TEST_F(WeddingBoardTest, SolvedMeansEveryBallOfTheVariantOnItsTargetColour) {
  for (int v = 1; v <= kWeddingVariantCount; ++v) {
    WeddingVariant = v;
    WeddingMix();
    for (int c = 1; c <= 46; ++c) WeddingBoard[c] = static_cast<std::uint8_t>(WeddingTarget(v, c));
    ASSERT_TRUE(WeddingIsSolved()) << "variant " << v;
    int checked = 0;
    for (int c = 1; c <= 46; ++c) {
      // Cells outside the variant's rings are skipped; only cells with a nonzero target are
      // checked.
      if (WeddingTarget(v, c) == 0) continue;  // not on this variant's rings
      WeddingBoard[c] = static_cast<std::uint8_t>(WeddingTarget(v, c) + 1);
      EXPECT_FALSE(WeddingIsSolved()) << "variant " << v << " with ball " << c << " off its colour";
      WeddingBoard[c] = static_cast<std::uint8_t>(WeddingTarget(v, c));
      ++checked;
    }
    // The count is 2n-2, not 2n, because each crossing cell is one cell though it stands on both
    // rings.
    EXPECT_EQ(checked, 2 * WeddingVariants(v).ballsPerRing - 2) << "two balls stand on both rings";
    // The target of another variant is not this one's.
    for (int other = 1; other <= kWeddingVariantCount; ++other) {
      if (other == v) continue;
      for (int c = 1; c <= 46; ++c) WeddingBoard[c] = static_cast<std::uint8_t>(WeddingTarget(other, c));
      EXPECT_FALSE(WeddingIsSolved()) << "variant " << v << " on the target of " << other;
    }
  }
}

}  // namespace
}  // namespace blivo
