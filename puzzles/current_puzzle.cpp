// The puzzle of the moment: each call runs the routine of the current row.
#include "puzzles/current_puzzle.h"

#include "puzzles/board.h"

namespace blivo {

// The row is looked up afresh on every call, so a change of PuzzleMode takes effect at the very
// next call.
const PuzzleRow& CurrentPuzzle() { return PuzzleRowOf(PuzzleMode); }

void PuzzleInit() { CurrentPuzzle().init(); }
void PuzzleMix() { CurrentPuzzle().mix(); }
void PuzzleDrawAfterMix() { CurrentPuzzle().drawAfterMix(); }
void PuzzleDraw() { CurrentPuzzle().draw(); }
bool PuzzleTurnsAt(int x, int y) { return CurrentPuzzle().turnsAt(x, y); }
void PuzzleMouseLeft(int x, int y) { CurrentPuzzle().mouseLeft(x, y); }
void PuzzleMouseRight(int x, int y) { CurrentPuzzle().mouseRight(x, y); }

VariantStep PuzzleOption(bool up) {
  const PuzzleRow& row = CurrentPuzzle();
  // Without an option routine the variant pointer is never read.
  if (!row.option) return VariantStep::NoVariants;
  const int before = *row.variant;
  row.option(up);
  // The option routine leaves the variant as it was at either end, so comparing it with the value
  // from before tells a step apart from reaching the end.
  return *row.variant != before ? VariantStep::Stepped : VariantStep::AtTheEnd;
}

void PuzzlePictureReloaded() {
  if (CurrentPuzzle().pictureReloaded) CurrentPuzzle().pictureReloaded();
}

}  // namespace blivo
