// The raster layer every board picture goes through: a bitmap of 0xRRGGBB
// pixels and a block copy under the three raster operations the puzzles use.
//
// A bitmap may hold each pixel of the game as a square of scale x scale
// device pixels, for a screen that shows finer detail. Copies are given in
// the game's pixels and copy every device pixel of the block, so the puzzles
// compose at any scale by the same steps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace blivo {

using Pixel = std::uint32_t;  // 0xRRGGBB

enum class RasterOp { Copy, And, Or };

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

class Bitmap {
 public:
  Bitmap() = default;
  // width x height pixels of the game, each scale x scale device pixels.
  Bitmap(int width, int height, Pixel fill = 0, int scale = 1);

  // The size in device pixels, which pixel(), setPixel() and scanLine() count in.
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  // Device pixels per pixel of the game, along each axis.
  int scale() const { return scale_; }
  // The size in the game's pixels, which block copies count in.
  int logicalWidth() const { return width_ / scale_; }
  int logicalHeight() const { return height_ / scale_; }
  // Takes the pixels as scale x scale squares of game pixels: false, and
  // nothing changed, unless both sides divide by scale.
  bool setScale(int scale);

  // A bitmap of width x height device pixels whose pixels are left as the
  // memory had them, for a reader that writes every pixel next: a large
  // picture is not written twice.
  static Bitmap Unfilled(int width, int height);

  Pixel pixel(int x, int y) const { return pixels_[index(x, y)] & 0xFFFFFF; }
  void setPixel(int x, int y, Pixel p) { pixels_[index(x, y)] = p | kOpaque; }
  void fill(Pixel p);

  // Rows are stored as 0xFFRRGGBB so a toolkit can show them without conversion.
  const std::uint32_t* scanLine(int y) const { return &pixels_[index(0, y)]; }
  std::uint32_t* scanLine(int y) { return &pixels_[index(0, y)]; }

 private:
  // Makes new pixels without writing them; a fill or copy writes them anyway.
  template <class T>
  struct LeftAsAllocated : std::allocator<T> {
    template <class U>
    struct rebind {
      using other = LeftAsAllocated<U>;
    };
    LeftAsAllocated() = default;
    template <class U>
    LeftAsAllocated(const LeftAsAllocated<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };

  static constexpr std::uint32_t kOpaque = 0xFF000000u;
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  int scale_ = 1;
  std::vector<std::uint32_t, LeftAsAllocated<std::uint32_t>> pixels_;
};

// Copies the w x h block at (sx, sy) of src onto (dx, dy) of dst, combining
// each pixel with the destination by op. Everything counts in the game's
// pixels. The block is clipped to both bitmaps, as a window system clips a
// copy; the rectangle actually changed is returned. Between bitmaps of one
// scale every device pixel is copied as it is; from another scale each
// device pixel of dst takes the source pixel under its corner.
Rect BlockCopy(Bitmap& dst, int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy,
               RasterOp op);

// A bitmap that is on show: every copy onto it is handed to `shown` at once,
// so the window can put exactly that rectangle on the screen without waiting
// for the event loop.
class Screen {
 public:
  Bitmap bitmap;
  std::function<void(const Rect&)> shown;
};

Rect BlockCopy(Screen& dst, int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy,
               RasterOp op);

}  // namespace blivo
