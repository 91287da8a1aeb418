// Gripple: the moves, the target and the drawing of the grid under its five plates.
#include "puzzles/gripple.h"

#include "puzzles/board.h"
#include "puzzles/gripple_sheet.h"
#include "puzzles/rotor_turn.h"

namespace blivo {

// Both grids are indexed [column - 1][row - 1]; GrippleIsSolved compares them whole.
GrippleGrid GrippleBoard{};
GrippleGrid GrippleTarget{};
// The pattern last dealt, 1..50; it starts at 0, so the first draw is always accepted.
int GripplePatternNo = 0;

namespace {

// The course that TurnRotor is given for every Gripple turn, with GrippleDrawRotor drawing its
// frames and GrippleIsSolved testing the board.
constexpr RotorCourse kTurn{.puzzle = Gripple,
                            .frames = 5,
                            .frameDelay = 30,
                            .drawFrame = GrippleDrawRotor,
                            .isSolved = GrippleIsSolved};

std::uint8_t& At(GrippleGrid& g, GrippleCell cell) { return g[cell.c - 1][cell.r - 1]; }

}  // namespace

// Later plates overwrite earlier ones, so if several hit squares held the point, the highest plate
// number would win; 0 means no plate was hit.
int GrippleHitPlate(int x, int y) {
  int hit = 0;
  for (int p = 1; p <= 5; ++p)
    if (InHitSquare(GrippleRotorCentre(p), x, y)) hit = p;
  return hit;
}

void GrippleMix() {
  int n;
  // Draws again until the number differs from the last pattern, so two mixes in a row never deal
  // the same pattern number.
  do {
    n = Random(50) + 1;
  } while (n == GripplePatternNo);
  GripplePatternNo = n;
  // One order number 0..23 is used for every cell of this mix, together with that cell's class in
  // pattern n.
  const int order = Random(24);
  for (int c = 1; c <= 4; ++c)
    for (int r = 1; r <= 4; ++r)
      GrippleTarget[c - 1][r - 1] =
          static_cast<std::uint8_t>(GrippleColourOrder(order, GripplePatternClass(n, c, r)));
}

void GrippleInit() {
  // The first mix becomes the starting board and the second the target, so the board starts from a
  // different pattern number than the target.
  GrippleMix();
  GrippleBoard = GrippleTarget;
  GrippleMix();
}

bool GrippleIsSolved() { return GrippleBoard == GrippleTarget; }

void GrippleDrawPiece(int v, int x, int y) {
  using namespace gripple_sheet;
  // Centres the 50 x 50 piece on (x, y): for x = 100 its left edge is at 75.
  DrawSprite(BoardBitmap, x - kPieceSize / 2, y - kPieceSize / 2, kPieceMask, Piece(v));
}

void GrippleDraw() {
  // The background goes into BoardBitmap, then the pieces over it, then the whole board to the
  // screen; the target is drawn last, straight onto the screen, so the board copy does not cover
  // it.
  BlockCopy(BoardBitmap, 0, 0, kBoardWidth, kBoardHeight, BackgroundBitmap, 0, 0, RasterOp::Copy);
  for (int c = 1; c <= 4; ++c)
    for (int r = 1; r <= 4; ++r) {
      const BoardPoint centre = GripplePieceCentre(c, r);
      GrippleDrawPiece(GrippleBoard[c - 1][r - 1], centre.x, centre.y);
    }
  BlockCopy(BoardScreen, 0, 0, kBoardWidth, kBoardHeight, BoardBitmap, 0, 0, RasterOp::Copy);
  GrippleDrawTarget();
}

void GrippleDrawTarget() {
  using namespace gripple_sheet;
  // Straight onto the screen: all small pieces share one mask, so a new
  // target covers the old one completely.
  for (int c = 1; c <= 4; ++c)
    for (int r = 1; r <= 4; ++r) {
      const Rect at = TargetPiece(c, r);
      DrawSprite(BoardScreen, at.x, at.y, kSmallMask, SmallPiece(GrippleTarget[c - 1][r - 1]));
    }
}

// Restores only the plate's square from the background, puts its four pieces at frame f's offsets
// and shows just that square, which holds them in every frame without touching another cell.
void GrippleDrawRotor(int p, int f) {
  const BoardPoint centre = GrippleRotorCentre(p);
  const Rect square = gripple_sheet::PlateSquare(centre);
  BlockCopy(BoardBitmap, square.x, square.y, square.w, square.h, BackgroundBitmap, square.x, square.y,
            RasterOp::Copy);
  const auto cells = GrippleRotorCells(p);
  for (int k = 0; k < 4; ++k) {
    const BoardPoint at = centre + GrippleFrameOffset(f, k);
    GrippleDrawPiece(At(GrippleBoard, cells[k]), at.x, at.y);
  }
  BlockCopy(BoardScreen, square.x, square.y, square.w, square.h, BoardBitmap, square.x, square.y,
            RasterOp::Copy);
}

void GrippleTurnLeft(int p) {
  // Counter-clockwise: 0 gets old 1, 1 gets old 3, 3 gets old 2, 2 gets old 0.
  const auto cells = GrippleRotorCells(p);
  // saved keeps cell 0's colour, which the first assignment overwrites.
  const std::uint8_t saved = At(GrippleBoard, cells[0]);
  At(GrippleBoard, cells[0]) = At(GrippleBoard, cells[1]);
  At(GrippleBoard, cells[1]) = At(GrippleBoard, cells[3]);
  At(GrippleBoard, cells[3]) = At(GrippleBoard, cells[2]);
  At(GrippleBoard, cells[2]) = saved;
}

void GrippleTurnRight(int p) {
  // Clockwise: 0 gets old 2, 2 gets old 3, 3 gets old 1, 1 gets old 0.
  const auto cells = GrippleRotorCells(p);
  const std::uint8_t saved = At(GrippleBoard, cells[0]);
  At(GrippleBoard, cells[0]) = At(GrippleBoard, cells[2]);
  At(GrippleBoard, cells[2]) = At(GrippleBoard, cells[3]);
  At(GrippleBoard, cells[3]) = At(GrippleBoard, cells[1]);
  At(GrippleBoard, cells[1]) = saved;
}

// Left turns pass BeforePermuting and right turns AfterPermuting; GrippleTurnRight undoes
// GrippleTurnLeft exactly.
void GrippleRotateLeft(int p) { TurnRotor(kTurn, p, GrippleTurnLeft, FrameOrder::BeforePermuting); }

void GrippleRotateRight(int p) { TurnRotor(kTurn, p, GrippleTurnRight, FrameOrder::AfterPermuting); }

void GrippleMouseLeft(int x, int y) {
  const int p = GrippleHitPlate(x, y);
  if (p == 0) return;
  GrippleRotateLeft(p);
}

void GrippleMouseRight(int x, int y) {
  const int p = GrippleHitPlate(x, y);
  if (p == 0) return;
  GrippleRotateRight(p);
}

}  // namespace blivo
