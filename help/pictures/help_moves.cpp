/*
 * Holds the fixed move sequences the help pages teach, names their rotors in English or German,
 * writes a sequence out as text and plays it on the shared puzzle board. HelpSequences builds its
 * table once on the first call. Notation looks up each move's name through RotorName.
 * PlayHelpSequence sets PuzzleMode and the matching variant global before turning, so the turns
 * act on whatever that puzzle's board holds.
 */
#include "help/pictures/help_moves.h"

#include "puzzles/board.h"
#include "puzzles/gripple.h"
#include "puzzles/hexagon.h"
#include "puzzles/wedding.h"

namespace blivo {

namespace {

// G(2, 2) is 6, G(1, 2) is 2 and G(3, 2) is 10, so the first sequence takes 6 to 2, 10 to 6 and 2
// to 10.
constexpr int G(int c, int r) { return GrippleCellNumber(c, r); }

}  // namespace

// Built on the first call; later calls return the same vector. Wedding's moves each go three
// steps.
const std::vector<HelpSequence>& HelpSequences() {
  // Middle and a corner plate of Gripple share one cell; two neighbouring
  // Hexagon rings share two pills; Wedding's rings share their crossings.
  static const std::vector<HelpSequence> kSequences = {
      {"gripple-three", Gripple, 1, {{3, true}, {1, true}, {3, false}, {1, false}},
       {{G(2, 2), G(1, 2)}, {G(3, 2), G(2, 2)}, {G(1, 2), G(3, 2)}}},
      {"gripple-three-back", Gripple, 1, {{1, true}, {3, true}, {1, false}, {3, false}},
       {{G(1, 2), G(2, 2)}, {G(2, 2), G(3, 2)}, {G(3, 2), G(1, 2)}}},
      {"hexagon-pairs", Hexagon, 1, {{4, true}, {5, true}, {4, false}, {5, false}},
       {{10, 11}, {11, 10}, {16, 17}, {17, 16}}},
      {"wedding-pairs", Wedding, 1, {{1, true, 3}, {2, true, 3}, {1, false, 3}, {2, false, 3}},
       {{20, 1}, {1, 20}, {10, 7}, {7, 10}}},
  };
  return kSequences;
}

// Rotors count from 1; a number out of range, or a puzzle without a table here such as Oktopus,
// gives "?".
std::string RotorName(int puzzle, int rotor, bool german) {
  static const char* const kGripple[2][5] = {
      {"top left", "top right", "middle", "bottom left", "bottom right"},
      {"oben links", "oben rechts", "Mitte", "unten links", "unten rechts"}};
  static const char* const kHexagon[2][7] = {
      {"top left", "top right", "left", "middle", "right", "bottom left", "bottom right"},
      {"oben links", "oben rechts", "links", "Mitte", "rechts", "unten links", "unten rechts"}};
  static const char* const kWedding[2][2] = {{"left ring", "right ring"}, {"linker Ring", "rechter Ring"}};
  const int l = german ? 1 : 0;
  switch (puzzle) {
    case Gripple: return rotor >= 1 && rotor <= 5 ? kGripple[l][rotor - 1] : "?";
    case Hexagon: return rotor >= 1 && rotor <= 7 ? kHexagon[l][rotor - 1] : "?";
    case Wedding: return rotor >= 1 && rotor <= 2 ? kWedding[l][rotor - 1] : "?";
  }
  return "?";
}

// Moves are joined by ", ", a count above 1 goes in front as "3 × ", and ↺ marks left, ↻ right:
// wedding-pairs starts "3 × left ring ↺".
std::string Notation(const HelpSequence& sequence, bool german) {
  std::string text;
  for (const HelpMove& m : sequence.moves) {
    if (!text.empty()) text += ", ";
    if (m.times > 1) text += std::to_string(m.times) + " \u00d7 ";
    text += RotorName(sequence.puzzle, m.rotor, german);
    text += m.left ? " \u21ba" : " \u21bb";
  }
  return text;
}

// Each move runs times over; Wedding's left maps to a step forward. For a puzzle other than these
// three, nothing turns.
void PlayHelpSequence(const HelpSequence& s) {
  PuzzleMode = static_cast<std::uint8_t>(s.puzzle);
  if (s.puzzle == Hexagon) HexagonVariant = s.variant;
  if (s.puzzle == Wedding) WeddingVariant = s.variant;
  for (const HelpMove& m : s.moves)
    for (int i = 0; i < m.times; ++i) {
      switch (s.puzzle) {
        case Gripple: m.left ? GrippleTurnLeft(m.rotor) : GrippleTurnRight(m.rotor); break;
        case Hexagon: m.left ? HexagonTurnLeft(m.rotor) : HexagonTurnRight(m.rotor); break;
        case Wedding: m.left ? WeddingStepForward(m.rotor) : WeddingStepBack(m.rotor); break;
      }
    }
}

}  // namespace blivo
