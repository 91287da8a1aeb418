// Each puzzle as one row: everything the rest of the game needs to know of a
// puzzle, from its picture to its routines. The main window, the settings, the
// texts, the sounds and the score lists all read a puzzle's facts from here.
#pragma once

#include <string>

#include "puzzles/game_life.h"
#include "raster/raster.h"

namespace blivo {

struct PictureSize {
  int width, height;
};

struct TwoTongues {
  const char* german;
  const char* english;
  const char* in(bool inGerman) const { return inGerman ? german : english; }
};

struct PuzzleRow {
  const char* pictureFile;  // background and sprite sheet, beside the program
  PictureSize sheet;        // the least picture that holds every sprite the puzzle draws
  Rect title;               // the puzzle's name on its board, under the tip with the rules
  // Variants 1..variantCount of the option button (0: the puzzle has none),
  // the variable that holds the current one and its key in the settings.
  int variantCount;
  int* variant;
  const char* variantKey;
  // The list of best times: this key, followed by the variant where there are variants.
  const char* scoreKey;
  int moveWave;            // the number PlayWave plays at every turn: the row is the one place it is given
  const char* moveSound;   // the built-in sound of that number
  TwoTongues rules;        // the tip over the puzzle's name
  // Its button in the tool bar: the button's name, its glyph, its place in
  // the bar and its hint.
  const char* buttonName;
  const char* glyph;
  Rect button;
  TwoTongues hint;

  void (*init)();
  void (*mix)();
  void (*draw)();
  void (*drawAfterMix)();  // what the mix button shows after a mix
  bool (*turnsAt)(int x, int y);  // whether a click there turns a part of the board
  void (*mouseLeft)(int x, int y);
  void (*mouseRight)(int x, int y);
  void (*option)(bool up);  // null where there are no variants
  void (*pictureReloaded)();  // after the picture has been read anew; may be null
};

const PuzzleRow& PuzzleRowOf(int mode);

// The list of best times that a time of puzzle mode goes into now.
std::string PuzzleScoreKey(int mode);

// The built-in sounds in the order PlayWave numbers them, from 1.
constexpr int kSolvedWave = 1;
constexpr const char* kSolvedSound = "solved";
constexpr int kWaveCount = 1 + kPuzzleCount;  // the solved sound and a move sound for each puzzle
const char* WaveSound(int n);

}  // namespace blivo
