#include "pictures/display_scale.h"

#include <cmath>

namespace blivo {

namespace {

constexpr double kNear = 1e-3;  // ratios closer than this to each other are the same

}  // namespace

int PaintedScaleFor(double deviceRatio) {
  return deviceRatio > 1 + kNear ? kLargestPaintedScale : 1;
}

bool ShownSmoothly(int paintedScale, double deviceRatio) {
  const double blocks = deviceRatio / paintedScale;
  if (blocks < 1 - kNear) return true;   // reduced
  if (paintedScale == 1) return false;   // the plain picture keeps its pixels
  return std::abs(blocks - std::round(blocks)) > kNear;
}

std::string ScaledPictureName(const std::string& name, int scale) {
  if (scale == 1) return name;
  const auto dot = name.find_last_of('.');
  const auto slash = name.find_last_of('/');
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string suffix = "@" + std::to_string(scale) + "x";
  return extension ? name.substr(0, dot) + suffix + name.substr(dot) : name + suffix;
}

}  // namespace blivo
