// The main window's way to the puzzle of the moment: each call runs the
// routine of the current puzzle's row.
#pragma once

#include "puzzles/puzzle_rows.h"

namespace blivo {

const PuzzleRow& CurrentPuzzle();

void PuzzleInit();
void PuzzleMix();
// What the mix button shows after a mix: Gripple only its new target, the
// others their whole board.
void PuzzleDrawAfterMix();
void PuzzleDraw();
// Whether a click at x, y turns a part of the current puzzle's board.
bool PuzzleTurnsAt(int x, int y);
void PuzzleMouseLeft(int x, int y);
void PuzzleMouseRight(int x, int y);
// The option button: the next variant (up) or the previous one, mixed and
// drawn if it changed.
enum class VariantStep { NoVariants, Stepped, AtTheEnd };
VariantStep PuzzleOption(bool up);
// Called after the current puzzle's picture has been loaded anew.
void PuzzlePictureReloaded();

}  // namespace blivo
