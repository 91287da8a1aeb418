// The short move sequences the help pages teach, with what each one does:
// the pages show them, the pictures are made from them, and the tests run
// them on the puzzles to hold the pages to the game.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace blivo {

struct HelpMove {
  int rotor;   // the puzzle's own number of the plate or ring
  bool left;   // a click of the left button (counter-clockwise), else the right
  int times = 1;
};

struct HelpSequence {
  const char* name;  // of its pictures, and of its place in the page
  int puzzle;
  int variant;  // 1 for the puzzles without variants
  std::vector<HelpMove> moves;
  // Where the pieces go, in the puzzle's cell numbers (Gripple: column
  // times 4 plus row, from 1): the piece on `first` goes to `second`. Every
  // other piece stays where it is.
  std::vector<std::pair<int, int>> travels;
};

const std::vector<HelpSequence>& HelpSequences();

// The name of a plate or ring as the pages call it.
std::string RotorName(int puzzle, int rotor, bool german);
// The sequence as the pages write it: "middle ↺, top left ↺, middle ↻, top left ↻".
std::string Notation(const HelpSequence& sequence, bool german);

// Gripple's cell number of column c and row r (1..4).
constexpr int GrippleCellNumber(int c, int r) { return (c - 1) * 4 + r; }

// Turns the puzzle's board as the sequence does, the permutations alone and
// nothing drawn, in the sequence's variant; the board is the caller's.
void PlayHelpSequence(const HelpSequence& sequence);

}  // namespace blivo
