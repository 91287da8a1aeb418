/*
 * Stores bitmaps as opaque 0xFFRRGGBB words and copies blocks between them. BlockCopy first clips
 * in game pixels. Between bitmaps of one scale it combines whole device rows, and between
 * different scales it resamples each device row into a buffer. A copy of a bitmap onto an
 * overlapping part of itself reads through a temporary bitmap first. The Screen overload reports
 * the changed rectangle to its callback.
 */
#include "raster/raster.h"

#include <algorithm>

namespace blivo {

// Negative sizes become 0 and scale becomes at least 1. A zero-area result, such as Bitmap(5, 0),
// ends up as 0 by 0.
Bitmap::Bitmap(int width, int height, Pixel fill, int scale)
    : width_(std::max(width, 0) * std::max(scale, 1)),
      height_(std::max(height, 0) * std::max(scale, 1)),
      scale_(std::max(scale, 1)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill | kOpaque) {
  if (pixels_.empty()) width_ = height_ = 0;
}

// The bitmap has scale 1, and a non-positive side gives an empty bitmap.
Bitmap Bitmap::Unfilled(int width, int height) {
  Bitmap b;
  if (width <= 0 || height <= 0) return b;
  b.width_ = width;
  b.height_ = height;
  b.pixels_.resize(static_cast<std::size_t>(width) * height);
  return b;
}

// For example, a 200 by 100 bitmap refuses scale 3 but accepts 4, giving 50 by 25 game pixels.
bool Bitmap::setScale(int scale) {
  if (scale < 1 || width_ % scale != 0 || height_ % scale != 0) return false;
  scale_ = scale;
  return true;
}

void Bitmap::fill(Pixel p) { std::fill(pixels_.begin(), pixels_.end(), p | kOpaque); }

namespace {

// Shrinks the block so that source and destination both lie inside their
// bitmaps, moving both corners together; in the game's pixels.
bool Clip(int& dx, int& dy, int& w, int& h, int& sx, int& sy, const Bitmap& dst,
          const Bitmap& src) {
  // Both starts move forward by the larger overshoot below zero, and the length is then cut to the
  // room left in both bitmaps. For example, d = -3, s = 5 and len = 10 give d = 0, s = 8 and len =
  // 7.
  auto clipAxis = [](int& d, int& s, int& len, int dLimit, int sLimit) {
    int shift = std::max({0, -d, -s});
    d += shift;
    s += shift;
    len -= shift;
    len = std::min({len, dLimit - d, sLimit - s});
  };
  clipAxis(dx, sx, w, dst.logicalWidth(), src.logicalWidth());
  clipAxis(dy, sy, h, dst.logicalHeight(), src.logicalHeight());
  return w > 0 && h > 0;
}

// AND and OR of two opaque words keep the alpha byte at 0xFF.
void Combine(std::uint32_t* to, const std::uint32_t* from, int n, RasterOp op) {
  switch (op) {
    case RasterOp::Copy:
      std::copy_n(from, n, to);
      break;
    case RasterOp::And:
      for (int x = 0; x < n; ++x) to[x] &= from[x];
      break;
    case RasterOp::Or:
      for (int x = 0; x < n; ++x) to[x] |= from[x];
      break;
  }
}

// A clipped block in device pixels, both bitmaps of one scale.
void CopyDevicePixels(Bitmap& dst, int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy, RasterOp op) {
  for (int row = 0; row < h; ++row) Combine(dst.scanLine(dy + row) + dx, src.scanLine(sy + row) + sx, w, op);
}

// A clipped block in the game's pixels between bitmaps of different scales.
void CopyResampled(Bitmap& dst, int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy, RasterOp op) {
  const int ds = dst.scale(), ss = src.scale();
  std::vector<std::uint32_t> line(static_cast<std::size_t>(w) * ds);
  for (int row = 0; row < h * ds; ++row) {
    // Destination device row `row` reads source device row sy*ss + row*ss/ds. With ds = 2 and ss =
    // 1, row 3 reads source row sy + 1.
    const std::uint32_t* from = src.scanLine(sy * ss + row * ss / ds) + sx * ss;
    for (int x = 0; x < w * ds; ++x) line[x] = from[x * ss / ds];
    Combine(dst.scanLine(dy * ds + row) + dx * ds, line.data(), w * ds, op);
  }
}

}  // namespace

Rect BlockCopy(Bitmap& dst, int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy,
               RasterOp op) {
  if (!Clip(dx, dy, w, h, sx, sy, dst, src)) return {};
  if (dst.scale() != src.scale()) {
    CopyResampled(dst, dx, dy, w, h, src, sx, sy, op);
    return {dx, dy, w, h};
  }
  // The overlap only matters when source and destination are one bitmap.
  const bool overlap = dx < sx + w && sx < dx + w && dy < sy + h && sy < dy + h;
  if (&dst == &src && overlap) {
    // Reading and writing the same pixels: read the block out first.
    Bitmap block(w, h, 0, src.scale());
    BlockCopy(block, 0, 0, w, h, src, sx, sy, RasterOp::Copy);
    return BlockCopy(dst, dx, dy, w, h, block, 0, 0, op);
  }
  const int s = dst.scale();
  // Game-pixel coordinates are multiplied by the shared scale, giving device pixels.
  CopyDevicePixels(dst, dx * s, dy * s, w * s, h * s, src, sx * s, sy * s, op);
  return {dx, dy, w, h};
}

Rect BlockCopy(Screen& dst, int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy,
               RasterOp op) {
  // The callback runs only when something was actually copied and a callback is set.
  const Rect changed = BlockCopy(dst.bitmap, dx, dy, w, h, src, sx, sy, op);
  if (changed.w > 0 && dst.shown) dst.shown(changed);
  return changed;
}

}  // namespace blivo
