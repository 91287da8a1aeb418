// The four puzzles, a row each.
#include "puzzles/puzzle_rows.h"

#include "puzzles/board.h"
#include "puzzles/gripple.h"
#include "puzzles/gripple_sheet.h"
#include "puzzles/hexagon.h"
#include "puzzles/hexagon_sheet.h"
#include "puzzles/oktopus.h"
#include "puzzles/oktopus_sheet.h"
#include "puzzles/wedding.h"
#include "puzzles/wedding_sheet.h"

namespace blivo {

namespace {

// A fresh copy of the Wedding picture has no target in it; the one of the
// current variant goes back so the picture always matches the rings.
void WeddingPictureReloaded() {
  // While Wedding is still Untouched, the reloaded picture is left without a target.
  if (GameState[Wedding] != Untouched) WeddingShowTarget();
}

// The rows are indexed by the puzzle's mode number, the same number RotorCourse.puzzle passes to
// PuzzleRowOf. Their order must therefore follow those mode constants. The move waves 2 to 5 are
// distinct and sit beside the solved wave 1, so WaveSound finds each sound from its number. Each
// turnsAt matches its hit test's miss value: zero for Gripple and Hexagon, and -1 for Oktopus.
const PuzzleRow kRows[kPuzzleCount] = {
    {.pictureFile = "b1.bmp",
     .sheet = {gripple_sheet::kWidth, gripple_sheet::kHeight},
     .title = gripple_sheet::kTitle,
     .variantCount = 0,
     .variant = nullptr,
     .variantKey = nullptr,
     .scoreKey = "grip",
     .moveWave = 4,
     .moveSound = "gripple",
     .rules = {"Drehe die schwarzen GRIPPLE-Teller.\rStelle die rechts gezeigteOrdnung her.",
               "Rotate the black GRIPPLE-plates.\rTry to build the pattern shown right."},
     .buttonName = "GrippleBtn",
     .glyph = "gripple",
     .button = {176, 4, 25, 25},
     .hint = {"Jetzt spiel ich eine Runde GRIPPLE.", "A lap GRIPPLE for me."},
     .init = GrippleInit,
     .mix = GrippleMix,
     .draw = GrippleDraw,
     .drawAfterMix = GrippleDrawTarget,  // only the new target: the board is as it was
     .turnsAt = [](int x, int y) { return GrippleHitPlate(x, y) != 0; },
     .mouseLeft = GrippleMouseLeft,
     .mouseRight = GrippleMouseRight,
     .option = nullptr,
     .pictureReloaded = nullptr},
    {.pictureFile = "b2.bmp",
     .sheet = {hexagon_sheet::kWidth, hexagon_sheet::kHeight},
     .title = hexagon_sheet::kTitle,
     .variantCount = kHexagonVariantCount,
     .variant = &HexagonVariant,
     .variantKey = "hmode",
     .scoreKey = "hexa",
     .moveWave = 2,
     .moveSound = "hexagon",
     .rules = {"Drehe jeweils sechs Linsen des HEXAGONs\rbis die Farben der Linsen und der\r"
               "Hexagonsektoren übereinstimmen.",
               "Rotate every six pills of the HEXAGON\runtil the color of the pills fits to\r"
               "the color of the ground."},
     .buttonName = "HexagonBtn",
     .glyph = "hexagon",
     .button = {200, 4, 25, 25},
     .hint = {"Jetzt knack ich schnell das HEXAGON.", "I quickly solve the HEXAGON."},
     .init = HexagonInit,
     .mix = HexagonMix,
     .draw = HexagonDraw,
     .drawAfterMix = HexagonDraw,
     .turnsAt = [](int x, int y) { return HexagonHitRing(x, y) != 0; },
     .mouseLeft = HexagonMouseLeft,
     .mouseRight = HexagonMouseRight,
     .option = HexagonOption,
     .pictureReloaded = nullptr},
    {.pictureFile = "b3.bmp",
     .sheet = {oktopus_sheet::kWidth, oktopus_sheet::kHeight},
     .title = oktopus_sheet::kTitle,
     .variantCount = 0,
     .variant = nullptr,
     .variantKey = nullptr,
     .scoreKey = "okto",
     .moveWave = 3,
     .moveSound = "oktopus",
     .rules = {"Drehe die OKTOPUS-Scheiben.\rKnöpfe, die nebeneinander liegen,\r"
               "müssen die gleiche Farbe haben.",
               "Rotate the OKTOPUS-plates.\rButtons, which lay next to each\rother, must have the same color."},
     .buttonName = "OktopusBtn",
     .glyph = "oktopus",
     .button = {224, 4, 25, 25},
     .hint = {"Nach OKTOPUS steht mir der Sinn.", "OPTOPUS is, what I like now."},
     .init = OktopusInit,
     .mix = OktopusMix,
     .draw = OktopusDraw,
     .drawAfterMix = OktopusDraw,
     .turnsAt = [](int x, int y) { return OktopusHitPlate(x, y) >= 0; },
     .mouseLeft = OktopusMouseLeft,
     .mouseRight = OktopusMouseRight,
     .option = nullptr,
     .pictureReloaded = nullptr},
    {.pictureFile = "b4.bmp",
     .sheet = {wedding_sheet::kWidth, wedding_sheet::kHeight},
     .title = wedding_sheet::kTitle,
     .variantCount = kWeddingVariantCount,
     .variant = &WeddingVariant,
     .variantKey = "wmode",
     .scoreKey = "wedd",
     .moveWave = 5,
     .moveSound = "wedding",
     .rules = {"Rolle die Kugeln in den WEDDING-Ringen.\rStelle die rechts oben gezeigte Ordnung her.",
               "Roll the balls in the WEDDING-rings.\rTry to build the pattern shown right."},
     .buttonName = "WeddingBtn",
     .glyph = "wedding",
     // Two pixels higher than its neighbours.
     .button = {249, 2, 25, 25},
     .hint = {"WEDDING wartet schon auf mich.", "WEDDING waits for me."},
     .init = WeddingInit,
     .mix = WeddingMix,
     .draw = WeddingDraw,
     .drawAfterMix = WeddingDraw,
     // Only the column matters: the rings are told apart by it alone, and every click turns one.
     .turnsAt = [](int, int) { return true; },
     .mouseLeft = [](int x, int) { WeddingMouseLeft(x); },
     .mouseRight = [](int x, int) { WeddingMouseRight(x); },
     .option = WeddingOption,
     .pictureReloaded = WeddingPictureReloaded},
};

}  // namespace

// mode is not checked, so it must lie in 0..kPuzzleCount-1.
const PuzzleRow& PuzzleRowOf(int mode) { return kRows[mode]; }

std::string PuzzleScoreKey(int mode) {
  const PuzzleRow& row = kRows[mode];
  // With variants, the current variant is appended: Hexagon in variant 2 keeps its times under
  // "hexa2". Oktopus and Gripple use the bare key.
  return row.variant ? row.scoreKey + std::to_string(*row.variant) : std::string(row.scoreKey);
}

// Returns the built-in sound name for a PlayWave number. Wave 1 is the solved sound, and every
// other number is looked up among the rows' move waves, so 3 gives "oktopus". A number no row
// uses, such as 0 or 6, gives nullptr.
const char* WaveSound(int n) {
  if (n == kSolvedWave) return kSolvedSound;
  for (const PuzzleRow& row : kRows)
    if (row.moveWave == n) return row.moveSound;
  return nullptr;
}

}  // namespace blivo
