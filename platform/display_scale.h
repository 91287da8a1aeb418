// Which painting of the game's pictures a screen shows. Every picture is
// painted at scale 1 and at scale 2 (each pixel of the game as 2 x 2 device
// pixels, with finer detail); a screen shows one of them:
// - at a whole factor n, the largest painting whose scale divides n, each of
//   its pixels a square of n / scale screen pixels (1: scale 1; 2 and 4:
//   scale 2; 3: scale 1, since 2 would have to be stretched unevenly);
// - at a factor between, the next larger painting, reduced smoothly to the
//   screen (1.25 and 1.5: scale 2); above 2, scale 2 enlarged pixel by pixel.
#pragma once

#include <string>

namespace blivo {

constexpr int kLargestPaintedScale = 2;

int PaintedScaleFor(double deviceRatio);

// Whether a painting at paintedScale is reduced smoothly on a screen of
// deviceRatio; otherwise each of its pixels is shown as a block.
bool ShownSmoothly(int paintedScale, double deviceRatio);

// The name of a picture file's painting at scale (NAME@2x.EXT); the name
// itself at scale 1.
std::string ScaledPictureName(const std::string& name, int scale);

}  // namespace blivo
