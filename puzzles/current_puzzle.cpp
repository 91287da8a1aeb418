// The puzzle of the moment: each call runs the routine of the current row.
#include "puzzles/current_puzzle.h"

#include "puzzles/board.h"

namespace blivo {

const PuzzleRow& CurrentPuzzle() { return PuzzleRowOf(PuzzleMode); }

void PuzzleInit() { CurrentPuzzle().init(); }
void PuzzleMix() { CurrentPuzzle().mix(); }
void PuzzleDrawAfterMix() { CurrentPuzzle().drawAfterMix(); }
void PuzzleDraw() { CurrentPuzzle().draw(); }
void PuzzleMouseLeft(int x, int y) { CurrentPuzzle().mouseLeft(x, y); }
void PuzzleMouseRight(int x, int y) { CurrentPuzzle().mouseRight(x, y); }

bool PuzzleOption(bool up) {
  if (!CurrentPuzzle().option) return false;
  CurrentPuzzle().option(up);
  return true;
}

void PuzzlePictureReloaded() {
  if (CurrentPuzzle().pictureReloaded) CurrentPuzzle().pictureReloaded();
}

}  // namespace blivo
