// Hexagon: its tables against their geometry, and whole moves on a headless board.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "puzzle_fixture.h"
#include "puzzles/hexagon.h"
#include "puzzles/hexagon_sheet.h"

namespace blivo {
namespace {

using testing::Difference;

// A plain integer pair with a defaulted three-way comparison, so it can key the std::set and
// std::map below; each BoardPoint is copied into one for that.
struct Point {
  int x, y;
  auto operator<=>(const Point&) const = default;
};

// Screen point of the pill at position p of ring r in frame f: the ring's centre plus that frame's
// offset for the position. Frame 0, the default, is the rest place that NearestPosition compares
// against.
Point PillPoint(int r, int p, int f = 0) {
  const BoardPoint at = HexagonRingCentre(r) + HexagonFrameOffset(f, p);
  return {at.x, at.y};
}

int SectorColour(Point p) {
  // Angle of p around (192, 164), the place the first test gives ring 4, the middle ring. y is
  // negated because screen y grows downwards, so angles run counter-clockwise from the right.
  // Worked: (230, 164) gives 0 degrees, sector 0 and colour 3; (192, 131) gives 90 degrees, sector
  // 1 and colour 2.
  double degrees = std::atan2(-(p.y - 164.0), p.x - 192.0) * 180.0 / std::numbers::pi;
  if (degrees < 0) degrees += 360.0;
  // Maps each 60-degree sector, counted counter-clockwise from the right, to the colour the tables
  // must give the cells in it.
  const int kBySector[6] = {3, 2, 1, 4, 5, 6};
  return kBySector[static_cast<int>(degrees / 60.0)];
}

TEST(HexagonTables, RingsThatShareCellsAreHoneycombNeighbours) {
  std::set<Point> centres;
  for (int r = 1; r <= 37; ++r) {
    const HexagonPlace place = HexagonRingPlace(r);
    // The places use a doubled-width grid, so a honeycomb cell always has column plus row even. A
    // ring at column 1, row 0 would fail here.
    EXPECT_EQ((place.column + place.row) % 2, 0) << "ring " << r << " lies on the honeycomb";
    const BoardPoint c = HexagonRingCentre(r);
    centres.insert({c.x, c.y});
  }
  // 37 distinct centres means no two rings were given the same place.
  EXPECT_EQ(centres.size(), 37u);
  EXPECT_EQ(HexagonRingCentre(4), hexagon_sheet::kFieldCentre) << "the middle ring sits in the field's centre";
  // The design's places of the first size's rings, row by row, and of the
  // first and last ring of the outermost row.
  const std::pair<int, Point> designed[] = {{1, {173, 131}}, {2, {211, 131}}, {3, {154, 164}}, {4, {192, 164}},
                                            {5, {230, 164}}, {6, {173, 197}}, {7, {211, 197}}, {20, {135, 65}},
                                            {37, {249, 263}}};
  for (const auto& [r, at] : designed) {
    EXPECT_EQ(HexagonRingCentre(r).x, at.x) << "ring " << r;
    EXPECT_EQ(HexagonRingCentre(r).y, at.y) << "ring " << r;
  }
  // Neighbours in a row lie 38 apart; in the rows above and below, 19 across and 33 up or down.
  for (int r = 1; r <= 37; ++r)
    for (int s = r + 1; s <= 37; ++s) {
      // Counts the cell numbers the two rings have in common, over all 6 x 6 position pairs.
      int shared = 0;
      for (int p = 0; p < 6; ++p)
        for (int q = 0; q < 6; ++q) shared += HexagonRingCell(r, p) == HexagonRingCell(s, q);
      const BoardPoint d = HexagonRingCentre(s) - HexagonRingCentre(r);
      // The distances follow the designed places: ring 4 at (192, 164) and ring 5 at (230, 164)
      // are 38 apart in a row, and ring 1 at (173, 131) is 19 across and 33 up from ring 4.
      const bool neighbours = (std::abs(d.x) == 38 && d.y == 0) || (std::abs(d.x) == 19 && std::abs(d.y) == 33);
      // Neighbours share exactly two pills, the edge between them. Any ring that is not a
      // neighbour shares none.
      EXPECT_EQ(shared, neighbours ? 2 : 0) << "rings " << r << " and " << s;
    }
  // Variant v uses the rings within v steps of the middle ring.
  for (int v = 1; v <= 3; ++v)
    for (int r = 1; r <= HexagonVariants(v).rings; ++r) {
      const HexagonPlace p = HexagonRingPlace(r);
      // Steps from the middle on the doubled grid: max(|row|, (|column| + |row|) / 2). Worked:
      // column 2, row 0 gives 1; column 3, row 1 gives 2. So variant 1 keeps only rings one step
      // out.
      EXPECT_LE(std::max(std::abs(p.row), (std::abs(p.column) + std::abs(p.row)) / 2), v) << "ring " << r;
    }
}

TEST(HexagonTables, SharedPointsCarryTheSameCellAndNoOther) {
  for (int v = 1; v <= 3; ++v) {
    // Two maps, point to cell and cell to point, so a clash in either direction shows.
    std::map<Point, int> cellAt;
    std::map<int, Point> pointOf;
    for (int r = 1; r <= HexagonVariants(v).rings; ++r)
      for (int p = 0; p < 6; ++p) {
        const int cell = HexagonRingCell(r, p);
        ASSERT_GE(cell, 1);
        ASSERT_LE(cell, HexagonVariants(v).cells) << "ring " << r << " refers only to its variant's cells";
        const Point at = PillPoint(r, p);
        // emplace keeps the first entry on a duplicate key, so it->second is the cell first seen
        // at this point. A different cell here means two cells share one point.
        auto [it, fresh] = cellAt.emplace(at, cell);
        EXPECT_EQ(it->second, cell) << "two cells on one point, ring " << r;
        auto [jt, first] = pointOf.emplace(cell, at);
        EXPECT_EQ(jt->second, at) << "cell " << cell << " on two points";
      }
    // The maps hold one entry per distinct cell, so their size equals the variant's cell count
    // only if no cell number in 1..cells is left unused.
    EXPECT_EQ(static_cast<int>(pointOf.size()), HexagonVariants(v).cells) << "every cell is used";
  }
}

TEST(HexagonTables, TargetColoursFollowTheSectors) {
  std::map<int, Point> pointOf;
  // Covers all 37 rings, and so every cell of the largest variant. A cell seen twice is written
  // again with the same point, as the test above checks.
  for (int r = 1; r <= 37; ++r)
    for (int p = 0; p < 6; ++p) pointOf[HexagonRingCell(r, p)] = PillPoint(r, p);
  for (const auto& [cell, at] : pointOf) EXPECT_EQ(HexagonTarget(cell), SectorColour(at)) << "cell " << cell;
  // Cells per colour for variants 1 to 3. With six colours that gives 24, 54 and 96 cells, the
  // counts the board tests loop over.
  const int perColour[3] = {4, 9, 16};
  for (int v = 1; v <= 3; ++v) {
    std::map<int, int> count;
    for (int c = 1; c <= HexagonVariants(v).cells; ++c) ++count[HexagonTarget(c)];
    for (int colour = 1; colour <= 6; ++colour) EXPECT_EQ(count[colour], perColour[v - 1]);
  }
}

TEST(HexagonTables, FramesStepFifteenDegreesCounterClockwise) {
  for (int p = 0; p < 6; ++p) {
    double previous = 0;
    for (int f = 0; f <= 3; ++f) {
      const BoardPoint d = HexagonFrameOffset(f, p);
      // Each frame keeps the pill 22 pixels from the ring's centre. The tolerance allows for
      // offsets rounded to whole pixels.
      EXPECT_NEAR(std::hypot(d.x, d.y), 22.0, 0.7);
      // y is negated as in SectorColour, so a positive step is counter-clockwise.
      const double angle = std::atan2(-d.y, d.x) * 180.0 / std::numbers::pi;
      if (f > 0) {
        // Rounded to whole pixels, each step lies between 11 and 19 degrees.
        EXPECT_NEAR(std::remainder(angle - previous, 360.0), 15.0, 4.0) << "position " << p;
      }
      // The angle of this frame is the base for the next frame's step.
      previous = angle;
    }
  }
}

TEST(HexagonTables, ARingsRectangleHoldsNoPillOfAnotherRing) {
  for (int r = 1; r <= 37; ++r) {
    const BoardPoint c = HexagonRingCentre(r);
    std::set<int> own;
    // The ring's own cells, including the two or more it shares with each neighbour. Those pills
    // belong to this ring too, so they are skipped below by cell, not by ring.
    for (int p = 0; p < 6; ++p) own.insert(HexagonRingCell(r, p));
    for (int s = 1; s <= 37; ++s)
      for (int p = 0; p < 6; ++p) {
        if (own.count(HexagonRingCell(s, p))) continue;
        const Point at = PillPoint(s, p);
        // The pill's box spans at-9 .. at+8 on each axis. The ring's box spans c.x-28 .. c.x+27
        // across and c.y-33 .. c.y+32 down. They overlap if the ranges meet on both axes.
        const bool overlaps = at.x + 8 >= c.x - 28 && at.x - 9 < c.x + 28 && at.y + 8 >= c.y - 33 && at.y - 9 < c.y + 33;
        EXPECT_FALSE(overlaps) << "ring " << s << " pill " << p << " inside ring " << r;
      }
  }
}

class HexagonBoardTest : public testing::PuzzleBoard {
 protected:
  // Each test starts on the headless board with Hexagon loaded from b2.bmp, in variant 1.
  void SetUp() override {
    Use(Hexagon, "b2.bmp");
    HexagonVariant = 1;
  }
};

TEST_F(HexagonBoardTest, TurnsRestore) {
  for (int v = 1; v <= 3; ++v) {
    HexagonVariant = v;
    HexagonMix();
    // Copy of the mixed board; every turn below is checked against it.
    const auto board = HexagonBoard;
    for (int r = 1; r <= HexagonVariants(v).rings; ++r) {
      HexagonTurnLeft(r);
      // This check needs the mix to leave no ring in one colour, since turning such a ring would
      // change nothing.
      EXPECT_NE(HexagonBoard, board) << "a fresh mix has no ring of one colour";
      HexagonTurnRight(r);
      ASSERT_EQ(HexagonBoard, board);
      // Six left turns of a six-pill ring bring every pill back to its place.
      for (int i = 0; i < 6; ++i) HexagonTurnLeft(r);
      ASSERT_EQ(HexagonBoard, board);
    }
  }
}

TEST_F(HexagonBoardTest, ALeftTurnGivesEachPositionThePillOfTheNext) {
  // Each of variant 1's 24 cells holds its own number, so after a turn every pill shows where it
  // came from.
  for (int c = 1; c <= 24; ++c) HexagonBoard[c] = static_cast<std::uint8_t>(c);
  HexagonTurnLeft(4);
  // Position p now holds what position p+1 had. Worked: position 5 gets the pill of position 0, as
  // (5 + 1) % 6 is 0.
  for (int p = 0; p < 6; ++p) EXPECT_EQ(HexagonBoard[HexagonRingCell(4, p)], HexagonRingCell(4, (p + 1) % 6));
}

// The rest place of a ring that lies nearest to an offset from its centre.
int NearestPosition(BoardPoint offset) {
  // The six rest offsets of frame 0, one per position, in position order, so the index Nearest
  // returns is the position.
  std::vector<BoardPoint> rest;
  for (int p = 0; p < 6; ++p) rest.push_back(HexagonFrameOffset(0, p));
  return testing::Nearest(rest, offset);
}

TEST_F(HexagonBoardTest, TheFramesCarryEachPillFromItsPlaceTowardsTheOneTheLeftTurnGivesIt) {
  for (int c = 1; c <= 24; ++c) HexagonBoard[c] = static_cast<std::uint8_t>(c);
  const auto before = HexagonBoard;
  HexagonTurnLeft(4);
  for (int p = 0; p < 6; ++p) {
    // After the loop, to is the position that the pill from p went to under the left turn.
    int to = -1;
    for (int q = 0; q < 6; ++q)
      if (HexagonBoard[HexagonRingCell(4, q)] == before[HexagonRingCell(4, p)]) to = q;
    // Frame 1 has only just started the move, so each pill still lies nearest its own rest place.
    EXPECT_EQ(NearestPosition(HexagonFrameOffset(1, p)), p) << "position " << p;
    // By frame 3 each pill lies nearest the place the finished turn gives it. This ties the
    // frames' direction to the turn's.
    EXPECT_EQ(NearestPosition(HexagonFrameOffset(3, p)), to) << "position " << p;
  }
}

TEST_F(HexagonBoardTest, MixKeepsTheColourCountsAndLeavesTheGamesLifeToTheWindow) {
  const int perColour[3] = {4, 9, 16};
  for (int v = 1; v <= 3; ++v) {
    HexagonVariant = v;
    // Set to Running before the mix to show that the mix leaves the game state alone.
    GameState[Hexagon] = Running;
    HexagonMix();
    EXPECT_EQ(GameState[Hexagon], Running);
    std::map<int, int> count;
    for (int c = 1; c <= HexagonVariants(v).cells; ++c) ++count[HexagonBoard[c]];
    for (int colour = 1; colour <= 6; ++colour) EXPECT_EQ(count[colour], perColour[v - 1]);
    // A mix never ends solved, so a player always has something to do.
    EXPECT_FALSE(HexagonIsSolved());
  }
}

TEST_F(HexagonBoardTest, HitTestTakesTheHigherRingInAnOverlap) {
  struct Case {
    int variant, x, y, ring;
  } cases[] = {
      {1, 192, 131, 2}, {1, 173, 131, 1}, {1, 153, 131, 0}, {2, 153, 131, 11}, {3, 153, 131, 11},
      {1, 192, 164, 4}, {1, 154, 98, 0},  {2, 154, 98, 8},  {3, 78, 164, 28},  {2, 78, 164, 0},
  };
  for (const Case& c : cases) {
    HexagonVariant = c.variant;
    EXPECT_EQ(HexagonHitRing(c.x, c.y), c.ring) << c.variant << ": " << c.x << "," << c.y;
  }
}

TEST_F(HexagonBoardTest, AClickOnAPlaceOfABiggerVariantDoesNothing) {
  HexagonMix();
  const auto board = HexagonBoard;
  // (154, 98) is ring 8 only from variant 2 on (see the cases above). In variant 1 the click finds
  // no ring.
  HexagonMouseLeft(154, 98);
  // No sound, no rectangle shown and no change to the board: the click did nothing at all.
  EXPECT_TRUE(host.waves.empty());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(HexagonBoard, board);
}

TEST_F(HexagonBoardTest, AMoveChangesOnlyTheRingsRectangle) {
  HexagonVariant = 3;
  HexagonMix();
  HexagonDraw();
  const Bitmap before = BoardScreen.bitmap;
  // Cleared so that only what the move itself shows is checked.
  shown.clear();
  HexagonMouseLeft(192, 164);
  // A left turn plays wave 2 once, with three 40 ms delays between its frames.
  EXPECT_EQ(host.waves, std::vector<int>{2});
  EXPECT_EQ(host.delays, std::vector<std::uint32_t>(3, 40));
  ASSERT_FALSE(shown.empty()) << "the move shows its ring";
  // Ring 4's centre (192, 164) less (28, 31) gives the corner (164, 133) of its 56 x 62 rectangle.
  for (const Rect& r : shown) EXPECT_EQ(r, (Rect{164, 133, 56, 62}));
  // Each frame the move sent differs from the board before only inside that rectangle.
  EXPECT_TRUE(testing::FramesChangeOnlyInside(host.frames, before, {164, 133, 56, 62}));
  HexagonMouseRight(192, 164);
  // An empty difference rectangle means the turn back restored the screen pixel for pixel.
  EXPECT_EQ(Difference(before, BoardScreen.bitmap), Rect{}) << "left then right puts back every pixel";
}

// Every pill shows exactly as its sprite, within the ring's rectangle: the
// field is black wherever pills pass and the disc adds nothing, in every frame.
TEST_F(HexagonBoardTest, PillsShowCleanInEveryFrameAndVariant) {
  for (int v = 1; v <= 3; ++v) {
    HexagonVariant = v;
    HexagonMix();
    HexagonDraw();
    for (int r = 1; r <= HexagonVariants(v).rings; ++r) {
      for (int f : {0, 1, 2, 3}) {
        // Draws ring r alone, turned to frame f, over the board drawn above.
        HexagonDrawRotor(r, f);
        for (int p = 0; p < 6; ++p) {
          const Point at = PillPoint(r, p, f);
          // The sprite is taken by the colour the cell holds after the mix.
          const Rect sprite = hexagon_sheet::Pill(HexagonBoard[HexagonRingCell(r, p)]);
          for (int y = 0; y < sprite.h; ++y)
            for (int x = 0; x < sprite.w; ++x) {
              const Pixel pill = BackgroundBitmap.pixel(sprite.x + x, sprite.y + y);
              // The ring shows 56 x 62 pixels: a pill far out to the side is cut there.
              const int sx = at.x - 9 + x - HexagonRingCentre(r).x;
              // Sprite pixels of value 0 are not checked. Columns that fall outside the ring's
              // 56-pixel width, -28 .. 27 from its centre, are cut off on screen and are not
              // checked either.
              if (pill == 0 || sx < -28 || sx > 27) continue;
              // The sprite's top-left corner sits 9 pixels up and left of the pill's point.
              ASSERT_EQ(BoardScreen.bitmap.pixel(at.x - 9 + x, at.y - 9 + y), pill)
                  << "variant " << v << " ring " << r << " frame " << f << " position " << p;
            }
        }
      }
      // Puts the ring back at rest, so the next ring is drawn over a board with no turned ring.
      HexagonDrawRotor(r, 0);
    }
  }
}

TEST_F(HexagonBoardTest, OptionStepsWithoutWrapping) {
  HexagonMix();
  GameState[Hexagon] = Running;
  const auto board = HexagonBoard;
  // A step down from variant 1 stays at 1, leaves the running game and its board alone, and shows
  // nothing.
  HexagonOption(false);
  EXPECT_EQ(HexagonVariant, 1);
  EXPECT_EQ(GameState[Hexagon], Running);
  EXPECT_EQ(HexagonBoard, board);
  EXPECT_TRUE(shown.empty());
  HexagonOption(true);
  EXPECT_EQ(HexagonVariant, 2);
  // A real step redraws, so something is shown.
  EXPECT_FALSE(shown.empty());
  HexagonOption(true);
  shown.clear();
  // Variant 3 is the last one. A further step up keeps it and shows nothing, which is why shown
  // was cleared just before.
  HexagonOption(true);
  EXPECT_EQ(HexagonVariant, 3);
  EXPECT_TRUE(shown.empty());
}

TEST_F(HexagonBoardTest, SolvingRunsTheSolvedSequenceOnce) {
  // Every cell of variant 1 takes its target colour. One left turn of ring 5 then breaks that.
  for (int c = 1; c <= 24; ++c) HexagonBoard[c] = static_cast<std::uint8_t>(HexagonTarget(c));
  HexagonTurnLeft(5);
  GameState[Hexagon] = Running;
  // (230, 164) is ring 5's centre. A right click undoes the left turn, which solves the board.
  HexagonMouseRight(230, 164);
  EXPECT_TRUE(HexagonIsSolved());
  // The solved sequence runs once for the solve.
  EXPECT_EQ(host.solvedCalls, 1);
}

TEST_F(HexagonBoardTest, SolvedMeansEveryCellOfTheVariantAndNoOther) {
  for (int v = 1; v <= kHexagonVariantCount; ++v) {
    HexagonVariant = v;
    const int cells = HexagonVariants(v).cells;
    // All 96 cells, the largest variant's count, are set to target, so every variant starts
    // solved.
    for (int c = 1; c <= 96; ++c) HexagonBoard[c] = static_cast<std::uint8_t>(HexagonTarget(c));
    ASSERT_TRUE(HexagonIsSolved()) << "variant " << v;
    for (int c = 1; c <= cells; ++c) {
      // target % 6 + 1 always gives another colour in 1..6. Worked: 6 becomes 1, and 3 becomes 4.
      HexagonBoard[c] = static_cast<std::uint8_t>(HexagonTarget(c) % 6 + 1);
      EXPECT_FALSE(HexagonIsSolved()) << "variant " << v << " with cell " << c << " off its colour";
      HexagonBoard[c] = static_cast<std::uint8_t>(HexagonTarget(c));
    }
    // Cells the variant does not show have no say.
    for (int c = cells + 1; c <= 96; ++c) HexagonBoard[c] = static_cast<std::uint8_t>(HexagonTarget(c) % 6 + 1);
    EXPECT_TRUE(HexagonIsSolved()) << "variant " << v;
  }
}

}  // namespace
}  // namespace blivo
