// Which painting of the game's pictures a screen shows. Every picture is
// painted at scale 1 and at scale 2 (each pixel of the game as 2 x 2 device
// pixels, with finer detail); a screen scaled by more than 1 shows the one of
// scale 2: at 2 and 4 each of its pixels a square of 1 or 2 screen pixels,
// at any other factor (1.25, 1.5, 2.5, 3) resampled smoothly to the screen.
// Squares of uneven sizes would make the lines of the pictures jagged, and
// the plain painting's pixels, blown up three times, are coarse beside the
// toolkit's own sharp text and glyphs. A picture that has no painting at
// scale 2 (a player's own) is shown pixel for pixel at every factor.
#pragma once

#include <string>

namespace blivo {

constexpr int kLargestPaintedScale = 2;

int PaintedScaleFor(double deviceRatio);

// Whether a painting at paintedScale is resampled smoothly on a screen of
// deviceRatio; otherwise each of its pixels is shown as a block of screen pixels.
bool ShownSmoothly(int paintedScale, double deviceRatio);

// The name of a picture's painting at scale (NAME@2x.EXT), the one way every
// picture and glyph the game carries is named by its scale; the name itself
// at scale 1.
std::string ScaledPictureName(const std::string& name, int scale);

}  // namespace blivo
