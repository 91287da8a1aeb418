#include "pictures/board_picture.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "pictures/display_scale.h"
#include "pictures/picture_file.h"

namespace blivo {

namespace {

// The mean difference, per colour channel in 0..255, between a square's
// average and the plain pixel above which a painting is taken for another
// picture. Our own paintings differ by less than 1 (only their edges are
// drawn anew at the finer scale); another picture by tens.
constexpr double kLargestMeanDifference = 8.0;

int Channel(std::uint32_t p, int shift) { return static_cast<int>(p >> shift & 0xFF); }

}  // namespace

bool PaintsTheSamePicture(const Bitmap& fine, const Bitmap& plain, std::string& why) {
  if (fine.width() != 2 * plain.width() || fine.height() != 2 * plain.height()) {
    why = "it is " + std::to_string(fine.width()) + " x " + std::to_string(fine.height()) +
          " pixels, not twice the " + std::to_string(plain.width()) + " x " + std::to_string(plain.height()) +
          " of the picture beside it";
    return false;
  }
  // Every fourth row tells another picture as surely as all, for a quarter of the time at start.
  long long sum = 0, samples = 0;
  for (int y = 0; y < plain.height(); y += 4) {
    samples += 3LL * plain.width() * 4;
    const std::uint32_t* above = fine.scanLine(2 * y);
    const std::uint32_t* below = fine.scanLine(2 * y + 1);
    const std::uint32_t* line = plain.scanLine(y);
    for (int x = 0; x < plain.width(); ++x)
      for (int shift : {0, 8, 16}) {
        const int square = Channel(above[2 * x], shift) + Channel(above[2 * x + 1], shift) +
                           Channel(below[2 * x], shift) + Channel(below[2 * x + 1], shift);
        sum += std::abs(square - 4 * Channel(line[x], shift));
      }
  }
  const double mean = samples == 0 ? 0.0 : static_cast<double>(sum) / samples;
  if (mean > kLargestMeanDifference) {
    why = "it shows another picture than the one beside it (they differ by " + std::to_string(static_cast<int>(mean)) +
          " in 255 on average)";
    return false;
  }
  return true;
}

bool LoadBoardPicture(const std::string& path, int scale, Bitmap& out, std::string& error, std::string& passedOver) {
  Bitmap plain;
  if (!LoadPicture(path, plain, error)) return false;
  passedOver.clear();
  if (scale > 1) {
    const std::string finePath = ScaledPictureName(path, scale);
    Bitmap fine;
    std::string why;
    if (!LoadPicture(finePath, fine, why)) {
      // A picture of the player's own comes without a finer painting; only a damaged one is worth a word.
      std::error_code ignored;
      if (std::filesystem::exists(finePath, ignored)) passedOver = why + "; the game draws from " + path + " instead";
    } else if (scale != 2 || !PaintsTheSamePicture(fine, plain, why) || !fine.setScale(scale)) {
      passedOver = finePath + ": " + why + "; the game draws from " + path + " instead";
    } else {
      out = std::move(fine);
      return true;
    }
  }
  out = std::move(plain);
  return true;
}

}  // namespace blivo
