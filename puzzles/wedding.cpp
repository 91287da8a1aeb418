// Wedding: the moves, the mix and the drawing of the two rings and their target.
#include "puzzles/wedding.h"

#include <cmath>
#include <numbers>

#include "puzzles/board.h"
#include "puzzles/rotor_turn.h"
#include "puzzles/variant_step.h"

namespace blivo {

// Selects the ring lists, the targets, the ball sprites and the angles, from 1 to
// kWeddingVariantCount.
int WeddingVariant = 1;
// One colour per cell, indexed by cell number. The mix fills cells 1 to 46, and cell 0 is never
// set by it.
std::array<std::uint8_t, 47> WeddingBoard{};
// For each ring, the cells it passes in order. Only the first ballsPerRing entries of the current
// variant are used.
std::array<std::array<std::uint8_t, 24>, 2> WeddingRings{};

namespace {

constexpr RotorCourse kTurn{.puzzle = Wedding,
                            .frames = 2,
                            .frameDelay = 30,
                            .drawFrame = WeddingDrawRings,
                            .isSolved = WeddingIsSolved};

// Both rings with every ball on them, recomposed for every frame.
constexpr Rect kRingArea{50, 30, 400, 270};

const WeddingVariantInfo& Current() { return WeddingVariants(WeddingVariant); }
int BallsPerRing() { return Current().ballsPerRing; }

// The two cells that lie on both rings. Both ring lists hold them, so stepping either ring moves
// their balls.
bool IsCrossing(int cell) { return cell == 1 || cell == Current().secondCrossing; }

}  // namespace

// Degrees count anticlockwise from the right. The sine is subtracted because board y grows
// downward, so 90 degrees gives the point one radius straight above the ring's centre.
BoardPoint WeddingBallCentre(int r, double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  const BoardPoint centre = kWeddingRingCentres[r - 1];
  return {centre.x + static_cast<int>(std::lround(kWeddingRadius * std::cos(radians))),
          centre.y - static_cast<int>(std::lround(kWeddingRadius * std::sin(radians)))};
}

// Clicks on the left half of the board turn ring 1, and clicks on the right half turn ring 2.
int WeddingRingAt(int x) { return x < kBoardWidth / 2 ? 1 : 2; }

// The ball at position j moves to j+1, and the last one wraps to position 0. WeddingStepBack is
// the exact inverse.
void WeddingStepForward(int r) {
  const auto& L = WeddingRings[r - 1];
  const int n = BallsPerRing();
  const std::uint8_t saved = WeddingBoard[L[n - 1]];
  for (int j = n - 1; j >= 1; --j) WeddingBoard[L[j]] = WeddingBoard[L[j - 1]];
  WeddingBoard[L[0]] = saved;
}

void WeddingStepBack(int r) {
  const auto& L = WeddingRings[r - 1];
  const int n = BallsPerRing();
  const std::uint8_t saved = WeddingBoard[L[0]];
  for (int j = 0; j <= n - 2; ++j) WeddingBoard[L[j]] = WeddingBoard[L[j + 1]];
  WeddingBoard[L[n - 1]] = saved;
}

// The target is painted into the background bitmap rather than the screen, so every later copy of
// the background carries it.
void WeddingShowTarget() {
  const Rect spot = wedding_sheet::kTargetSpot;
  CopyFromSheet(BackgroundBitmap, spot.x, spot.y, wedding_sheet::Target(WeddingVariant), RasterOp::Copy);
}

void WeddingMix() {
  WeddingShowTarget();
  WeddingRings[0] = WeddingRingList(WeddingVariant, 1);
  WeddingRings[1] = WeddingRingList(WeddingVariant, 2);
  for (int c = 1; c <= 46; ++c) WeddingBoard[c] = static_cast<std::uint8_t>(WeddingTarget(WeddingVariant, c));
  const int n = BallsPerRing();
  // For example, variant 2 makes between 20 and 218 random moves. Each move steps one ring 1 to n
  // times in a single direction, starting from the target, so the scrambled board stays solvable.
  const int moves = (Random(100) + 10) * WeddingVariant;
  for (int m = 0; m < moves; ++m) {
    // The order of the three draws is part of the game's character; keep it.
    const int ring = Random(2) + 1;
    const int direction = Random(2);
    const int length = Random(n) + 1;
    for (int s = 0; s < length; ++s) {
      if (direction == 0)
        WeddingStepForward(ring);
      else
        WeddingStepBack(ring);
    }
  }
}

void WeddingInit() { WeddingMix(); }

// Every listed cell is compared with its target, and crossing cells are checked once per ring.
bool WeddingIsSolved() {
  const int n = BallsPerRing();
  for (const auto& ring : WeddingRings)
    for (int j = 0; j < n; ++j)
      if (WeddingBoard[ring[j]] != WeddingTarget(WeddingVariant, ring[j])) return false;
  return true;
}

void WeddingDrawBall(int colour, int x, int y) {
  const wedding_sheet::BallRow& balls = Current().balls;
  DrawSprite(BoardBitmap, x - balls.half(), y - balls.half(), balls.Mask(), balls.Ball(colour));
}

// Ring t is drawn at frame f, which adds f times frameAngle to its balls' angles. Frame 0 is the
// rest position. Only kRingArea is rebuilt and copied to the screen.
void WeddingDrawRings(int t, int f) {
  const WeddingVariantInfo& v = Current();
  const Rect area = kRingArea;
  BlockCopy(BoardBitmap, area.x, area.y, area.w, area.h, BackgroundBitmap, area.x, area.y, RasterOp::Copy);
  for (int r = 1; r <= 2; ++r) {
    for (int j = 0; j < v.ballsPerRing; ++j) {
      const int cell = WeddingRings[r - 1][j];
      // A crossing ball travels with the turned ring, so only that ring draws it.
      if (r != t && IsCrossing(cell)) continue;
      double angle = kWeddingFirstAngle + j * static_cast<double>(v.stepAngle);
      if (r == t) angle += f * static_cast<double>(v.frameAngle);
      const BoardPoint centre = WeddingBallCentre(r, angle);
      WeddingDrawBall(WeddingBoard[cell], centre.x, centre.y);
    }
  }
  BlockCopy(BoardScreen, area.x, area.y, area.w, area.h, BoardBitmap, area.x, area.y, RasterOp::Copy);
}

void WeddingDraw() {
  BlockCopy(BoardScreen, 0, 0, kBoardWidth, kBoardHeight, BackgroundBitmap, 0, 0, RasterOp::Copy);
  WeddingDrawRings(1, 0);
}

// The frames are drawn first and the forward step comes after. WeddingRotateRight steps back first
// and then draws the frames in reverse.
void WeddingRotateLeft(int r) { TurnRotor(kTurn, r, WeddingStepForward, FrameOrder::BeforePermuting); }

void WeddingRotateRight(int r) { TurnRotor(kTurn, r, WeddingStepBack, FrameOrder::AfterPermuting); }

void WeddingMouseLeft(int x) {
  WeddingRotateLeft(WeddingRingAt(x));
}

void WeddingMouseRight(int x) {
  WeddingRotateRight(WeddingRingAt(x));
}

// The variant is passed by reference, together with its count, the direction, and the routines
// that mix and redraw.
void WeddingOption(bool up) { StepVariant(WeddingVariant, kWeddingVariantCount, up, WeddingMix, WeddingDraw); }

}  // namespace blivo
