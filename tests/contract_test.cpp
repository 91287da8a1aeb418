// What the four puzzles do alike: a turn either way, and the option button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "puzzle_fixture.h"
#include "puzzles/current_puzzle.h"
#include "puzzles/gripple.h"
#include "puzzles/hexagon.h"
#include "puzzles/oktopus.h"
#include "puzzles/wedding.h"

namespace blivo {
namespace {

using testing::Difference;

// A puzzle's move constants, and a solved board to turn on.
struct Puzzle {
  std::string name;
  int mode;
  const char* picture;
  int sound, frames;
  std::uint32_t delay;
  int variant;  // 1 where the puzzle has none
  std::function<void()> solve;  // sets up a solved arrangement, the same for the same seed
  bool (*isSolved)();
  void (*drawFrame)(int rotor, int frame);
};

struct TurnCase {
  Puzzle puzzle;
  std::string direction;
  bool framesFirst;           // frames 1..N over the old arrangement, then the permutation
  int rotor;
  std::function<void()> undo;   // the opposite turn of the rotor, on the arrangement alone
  std::function<void()> click;  // the click that turns it back
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.puzzle.name << ' ' << c.direction; }

void SolveGripple() {
  GripplePatternNo = 0;  // Mix draws again while it meets the last pattern
  GrippleInit();
  GrippleBoard = GrippleTarget;
}

void SolveHexagon(int variant) {
  HexagonVariant = variant;
  HexagonMix();
  for (int c = 1; c <= 96; ++c) HexagonBoard[c] = static_cast<std::uint8_t>(HexagonTarget(c));
}

void SolveOktopus() {
  OktopusMix();
  for (const auto& [first, second] : OktopusPairs())
    OktopusPlates[first.plate][first.slot] = OktopusPlates[second.plate][second.slot];
}

void SolveWedding(int variant) {
  WeddingVariant = variant;
  WeddingMix();
  for (int c = 1; c <= 46; ++c) WeddingBoard[c] = static_cast<std::uint8_t>(WeddingTarget(variant, c));
}

// Every puzzle in every variant, turned either way: a rotor that each variant
// has, and in Hexagon's largest one a ring of the outermost row as well.
std::vector<TurnCase> Cases() {
  const Puzzle gripple{"Gripple", Gripple, "b1.bmp", 4, 5, 30, 1, SolveGripple, GrippleIsSolved, GrippleDrawRotor};
  const Puzzle oktopus{"Oktopus", Oktopus, "b3.bmp", 3, 2, 50, 1, SolveOktopus, OktopusIsSolved, OktopusDrawPlate};
  std::vector<TurnCase> cases{
      {gripple, "Left", true, 3, [] { GrippleTurnRight(3); }, [] { GrippleMouseLeft(165, 165); }},
      {gripple, "Right", false, 3, [] { GrippleTurnLeft(3); }, [] { GrippleMouseRight(165, 165); }},
      {oktopus, "Left", false, 4, [] { OktopusShiftRight(4); }, [] { OktopusMouseLeft(230, 166); }},
      {oktopus, "Right", true, 4, [] { OktopusShiftLeft(4); }, [] { OktopusMouseRight(230, 166); }},
  };
  for (int v = 1; v <= kHexagonVariantCount; ++v) {
    const Puzzle hexagon{"Hexagon" + std::to_string(v), Hexagon, "b2.bmp", 2, 3, 40, v,
                         [v] { SolveHexagon(v); }, HexagonIsSolved, HexagonDrawRotor};
    cases.push_back({hexagon, "Left", true, 4, [] { HexagonTurnRight(4); }, [] { HexagonMouseLeft(192, 164); }});
    cases.push_back({hexagon, "Right", false, 4, [] { HexagonTurnLeft(4); }, [] { HexagonMouseRight(192, 164); }});
  }
  const Puzzle outer{"Hexagon3OuterRing", Hexagon, "b2.bmp", 2, 3, 40, 3, [] { SolveHexagon(3); }, HexagonIsSolved,
                     HexagonDrawRotor};
  cases.push_back({outer, "Left", true, 20, [] { HexagonTurnRight(20); }, [] { HexagonMouseLeft(135, 65); }});
  cases.push_back({outer, "Right", false, 20, [] { HexagonTurnLeft(20); }, [] { HexagonMouseRight(135, 65); }});
  for (int v = 1; v <= kWeddingVariantCount; ++v) {
    const Puzzle wedding{"Wedding" + std::to_string(v), Wedding, "b4.bmp", 5, 2, 30, v,
                         [v] { SolveWedding(v); }, WeddingIsSolved, WeddingDrawRings};
    cases.push_back({wedding, "Left", true, 1, [] { WeddingStepBack(1); }, [] { WeddingMouseLeft(100); }});
    cases.push_back({wedding, "Right", false, 2, [] { WeddingStepForward(2); }, [] { WeddingMouseRight(400); }});
  }
  return cases;
}

class SolvingTurn : public testing::PuzzleBoard, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SolvingTurn, RunsTheWholeCourseAndThenTheSolvedSequenceOnce) {
  const TurnCase& c = GetParam();
  const Puzzle& puzzle = c.puzzle;
  Use(puzzle.mode, puzzle.picture);
  puzzle.solve();
  ASSERT_TRUE(puzzle.isSolved());
  c.undo();
  ASSERT_FALSE(puzzle.isSolved()) << "the opposite turn must change the board";
  GameState[puzzle.mode] = Running;

  c.click();

  EXPECT_TRUE(puzzle.isSolved());
  EXPECT_EQ(host.solvedCalls, 1);
  std::vector<std::string> course{"wave " + std::to_string(puzzle.sound)};
  for (int f = 0; f < puzzle.frames; ++f) course.push_back("delay " + std::to_string(puzzle.delay));
  course.push_back("solved");
  EXPECT_EQ(host.calls, course);
  // The rest frame is on the screen before the solved sequence begins.
  EXPECT_EQ(Difference(host.solvedFrame, BoardScreen.bitmap), Rect{});
}

TEST_P(SolvingTurn, ShowsTheFramesInTheOrderOfItsDirection) {
  const TurnCase& c = GetParam();
  const Puzzle& puzzle = c.puzzle;
  Use(puzzle.mode, puzzle.picture);
  puzzle.solve();
  c.undo();
  c.click();
  const std::vector<Bitmap> frames = host.frames;
  ASSERT_EQ(static_cast<int>(frames.size()), puzzle.frames);

  // The same arrangement again: the old one for a direction that draws before
  // it permutes, the new one for the other.
  Randomize(kSeed);
  puzzle.solve();
  if (c.framesFirst) c.undo();
  for (int i = 0; i < puzzle.frames; ++i) {
    const int f = c.framesFirst ? i + 1 : puzzle.frames - i;
    puzzle.drawFrame(c.rotor, f);
    EXPECT_EQ(Difference(frames[i], BoardScreen.bitmap), Rect{}) << "frame " << f << " shown as number " << i + 1;
  }
}

// The mean difference per colour channel between a painting at scale 2,
// each 2 x 2 square brought down to its average, and a plain one.
double MeanDifference(const Bitmap& fine, const Bitmap& plain) {
  long long sum = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x)
      for (int shift : {0, 8, 16}) {
        int square = 0;
        for (int d = 0; d < 4; ++d) square += fine.pixel(2 * x + d % 2, 2 * y + d / 2) >> shift & 0xFF;
        sum += std::abs(square / 4 - static_cast<int>(plain.pixel(x, y) >> shift & 0xFF));
      }
  return static_cast<double>(sum) / (3.0 * plain.width() * plain.height());
}

// The same turn on the painting at scale 2 takes the same course: the same
// services, the same rectangles shown, each frame the plain one's picture in
// finer detail and changing only where the plain frame changes.
TEST_P(SolvingTurn, TakesTheSameCourseOnTheFinerPainting) {
  const TurnCase& c = GetParam();
  const Puzzle& puzzle = c.puzzle;
  struct Run {
    std::vector<std::string> calls;
    std::vector<Rect> shown;
    std::vector<Bitmap> frames;  // the screen before the turn, after each frame, and at its end
  } runs[2];
  for (int scale : {1, 2}) {
    Run& run = runs[scale - 1];
    Use(puzzle.mode, puzzle.picture, scale);
    puzzle.solve();
    c.undo();
    PuzzleDraw();
    shown.clear();
    host = testing::RecordingHost();
    run.frames.push_back(BoardScreen.bitmap);
    c.click();
    run.calls = host.calls;
    run.shown = shown;
    run.frames.insert(run.frames.end(), host.frames.begin(), host.frames.end());
    run.frames.push_back(BoardScreen.bitmap);
    ASSERT_EQ(BoardScreen.bitmap.scale(), scale);
  }
  EXPECT_EQ(runs[1].calls, runs[0].calls);
  EXPECT_EQ(runs[1].shown, runs[0].shown) << "the same rectangles of the game";
  ASSERT_EQ(runs[1].frames.size(), runs[0].frames.size());
  for (std::size_t i = 0; i < runs[0].frames.size(); ++i) {
    EXPECT_LT(MeanDifference(runs[1].frames[i], runs[0].frames[i]), 2.0) << "frame " << i << " shows another picture";
    if (i == 0) continue;
    // Where the plain frame changed, one pixel around for the finer edges.
    const Rect plain = Difference(runs[0].frames[i - 1], runs[0].frames[i]);
    const Rect fine = Difference(runs[1].frames[i - 1], runs[1].frames[i]);
    if (plain.w == 0) {
      EXPECT_EQ(fine, Rect{}) << "frame " << i;
      continue;
    }
    EXPECT_TRUE(fine.x >= 2 * (plain.x - 1) && fine.y >= 2 * (plain.y - 1) &&
                fine.x + fine.w <= 2 * (plain.x + plain.w + 1) && fine.y + fine.h <= 2 * (plain.y + plain.h + 1))
        << "frame " << i << " changes " << fine.x << "," << fine.y << " " << fine.w << "x" << fine.h
        << " at scale 2, the plain one " << plain.x << "," << plain.y << " " << plain.w << "x" << plain.h;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzleEitherWay, SolvingTurn, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                           return info.param.puzzle.name + info.param.direction;
                         });

class FreshMix : public testing::PuzzleBoard {};

TEST_F(FreshMix, NoPuzzleInAnyVariantStartsSolved) {
  struct Case {
    int mode;
    const char* picture;
    int* variant;
    int variants;
    bool (*isSolved)();
  } cases[] = {{Gripple, "b1.bmp", nullptr, 1, GrippleIsSolved},
               {Hexagon, "b2.bmp", &HexagonVariant, kHexagonVariantCount, HexagonIsSolved},
               {Oktopus, "b3.bmp", nullptr, 1, OktopusIsSolved},
               {Wedding, "b4.bmp", &WeddingVariant, kWeddingVariantCount, WeddingIsSolved}};
  for (const Case& c : cases)
    for (int v = 1; v <= c.variants; ++v) {
      Use(c.mode, c.picture);
      if (c.variant) *c.variant = v;
      PuzzleInit();
      for (int game = 0; game < 20; ++game) {
        EXPECT_FALSE(c.isSolved()) << "puzzle " << c.mode << " variant " << v << " game " << game;
        PuzzleMix();
      }
    }
}

class OptionButton : public testing::PuzzleBoard {};

TEST_F(OptionButton, GrippleAndOktopusHaveNoVariantsAndAreLeftAlone) {
  for (const auto& [mode, picture] : {std::pair{Gripple, "b1.bmp"}, std::pair{Oktopus, "b3.bmp"}}) {
    Use(mode, picture);
    PuzzleInit();
    GameState[mode] = Running;
    const auto gripple = GrippleBoard;
    const auto oktopus = OktopusPlates;
    EXPECT_FALSE((PuzzleRowOf(mode).option != nullptr));
    EXPECT_EQ(PuzzleOption(true), VariantStep::NoVariants);
    EXPECT_EQ(PuzzleOption(false), VariantStep::NoVariants);
    EXPECT_EQ(GameState[mode], Running);
    EXPECT_EQ(GrippleBoard, gripple);
    EXPECT_EQ(OktopusPlates, oktopus);
    EXPECT_TRUE(shown.empty());
  }
}

TEST_F(OptionButton, HexagonAndWeddingStepTheirVariantAndDealItAfresh) {
  struct Case {
    int mode;
    const char* picture;
    int* variant;
    int last;
  } cases[] = {{Hexagon, "b2.bmp", &HexagonVariant, 3}, {Wedding, "b4.bmp", &WeddingVariant, 4}};
  for (const Case& c : cases) {
    Use(c.mode, c.picture);
    *c.variant = 1;
    PuzzleInit();
    EXPECT_TRUE((PuzzleRowOf(c.mode).option != nullptr));
    for (int v = 2; v <= c.last; ++v) {
      GameState[c.mode] = Running;
      shown.clear();
      EXPECT_EQ(PuzzleOption(true), VariantStep::Stepped);
      EXPECT_EQ(*c.variant, v);
      EXPECT_EQ(GameState[c.mode], Running) << "the game's life is the window's to change";
      EXPECT_FALSE(shown.empty()) << "the new variant is drawn at once";
    }
    // At the end of the range the button is still there but changes nothing.
    GameState[c.mode] = Running;
    shown.clear();
    EXPECT_EQ(PuzzleOption(true), VariantStep::AtTheEnd);
    EXPECT_EQ(*c.variant, c.last);
    EXPECT_EQ(GameState[c.mode], Running);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(PuzzleOption(false), VariantStep::Stepped);
    EXPECT_EQ(*c.variant, c.last - 1);
  }
}

// The puzzles deal, turn and draw; a game's state and clock change only
// through the window, which is told by the row where a click turns a part.
class GamesLife : public testing::PuzzleBoard {};

TEST_F(GamesLife, ThePuzzlesLeaveTheirGamesLifeToTheWindow) {
  struct Case {
    int mode;
    const char* picture;
    int x, y;  // a place whose click turns a part of the board
  } cases[] = {{Gripple, "b1.bmp", 105, 225}, {Hexagon, "b2.bmp", 192, 131}, {Oktopus, "b3.bmp", 250, 150},
               {Wedding, "b4.bmp", 10, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    Use(c.mode, c.picture);
    HexagonVariant = 1;
    WeddingVariant = 1;
    for (const std::uint8_t state : {Untouched, Ready, Running, Solved}) {
      GameState[c.mode] = state;
      PlayTime[c.mode] = 9;
      PuzzleInit();
      PuzzleMix();
      PuzzleDrawAfterMix();
      PuzzleDraw();
      ASSERT_TRUE(PuzzleTurnsAt(c.x, c.y));
      PuzzleMouseLeft(c.x, c.y);
      PuzzleMouseRight(c.x, c.y);
      PuzzleOption(true);
      PuzzleOption(false);
      EXPECT_EQ(GameState[c.mode], state);
      EXPECT_EQ(PlayTime[c.mode], 9);
    }
  }
}

}  // namespace
}  // namespace blivo
