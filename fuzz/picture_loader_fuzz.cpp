// Any bytes as a picture file: turned away with a reason, or a picture of the
// size its header gives, which the check of a finer painting then reads as one.
// Read from a file, the same bytes give the same picture or the same reason.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pictures/board_picture.h"
#include "pictures/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const int file = memfd_create("fuzz.bmp", 0);
  if (file < 0 || ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  const std::string path = "/proc/self/fd/" + std::to_string(file);
  blivo::Bitmap picture(1, 1), fromFile(1, 1);
  std::string error, fileError;
  const bool decoded = blivo::DecodePicture(bytes, path, picture, error);
  if (blivo::LoadPicture(path, fromFile, fileError) != decoded || fileError != error) std::abort();
  if (fromFile.width() != picture.width() || fromFile.height() != picture.height()) std::abort();
  for (int y = 0; y < picture.height(); ++y)
    if (!std::equal(picture.scanLine(y), picture.scanLine(y) + picture.width(), fromFile.scanLine(y))) std::abort();
  if (!decoded) {
    if (error.empty() || picture.width() != 1 || picture.height() != 1) std::abort();
    return 0;
  }
  // Width at byte 18, height at 22 (or 16-bit fields after a 12-byte header).
  const bool core = data[14] == 12;
  const auto field = [&](std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | data[at + i];
    return bytes == 2 ? static_cast<std::int32_t>(static_cast<std::int16_t>(v)) : static_cast<std::int32_t>(v);
  };
  const long long width = core ? field(18, 2) : field(18, 4);
  const long long height = core ? field(20, 2) : field(22, 4);
  if (picture.width() != width || picture.height() != (height < 0 ? -height : height)) std::abort();
  if (static_cast<long long>(picture.width()) * picture.height() > blivo::kLargestPicturePixels) std::abort();

  // The same picture as a painting at scale 2 of a plain picture: its own
  // top-left quarter, and one of another size, which is never taken.
  blivo::Bitmap plain(picture.logicalWidth() / 2, picture.logicalHeight() / 2);
  blivo::BlockCopy(plain, 0, 0, plain.width(), plain.height(), picture, 0, 0, blivo::RasterOp::Copy);
  std::string why;
  blivo::Bitmap other(plain.width() + 1, plain.height());
  if (blivo::PaintsTheSamePicture(picture, other, why) || why.empty()) std::abort();
  const bool even = picture.width() % 2 == 0 && picture.height() % 2 == 0;
  if (blivo::PaintsTheSamePicture(picture, plain, why) && !even) std::abort();
  if (picture.setScale(2) != even) std::abort();
  return 0;
}
