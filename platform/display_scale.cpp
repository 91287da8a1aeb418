/*
 * Picks the painting a screen of a given device ratio shows, says whether that painting is reduced
 * smoothly, and builds the file name of the painting at a scale.
 */
#include "platform/display_scale.h"

#include <cmath>

namespace blivo {

int PaintedScaleFor(double deviceRatio) {
  // NaN, zero and negative ratios all fail this test and get scale 1.
  if (!(deviceRatio > 0)) return 1;
  const double whole = std::round(deviceRatio);
  // A ratio within 0.001 of a whole number counts as whole: 4.0 gives scale 2, and 3.0 gives 1
  // because 2 does not divide 3.
  if (std::abs(deviceRatio - whole) < 1e-3) {
    for (int scale = kLargestPaintedScale; scale > 1; --scale)
      if (static_cast<long long>(whole) % scale == 0) return scale;
    return 1;
  }
  const double larger = std::ceil(deviceRatio);
  return larger >= kLargestPaintedScale ? kLargestPaintedScale : static_cast<int>(larger);
}

bool ShownSmoothly(int paintedScale, double deviceRatio) { return paintedScale > deviceRatio + 1e-3; }

std::string ScaledPictureName(const std::string& name, int scale) {
  if (scale == 1) return name;
  const auto dot = name.find_last_of('.');
  const auto slash = name.find_last_of('/');
  // A dot before the last slash belongs to a directory, so "a.b/c" becomes "a.b/c@2x".
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string suffix = "@" + std::to_string(scale) + "x";
  return extension ? name.substr(0, dot) + suffix + name.substr(dot) : name + suffix;
}

}  // namespace blivo
