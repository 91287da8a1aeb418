/*
 * Tests the raster layer in several ways. BlockCopy combines pixels by a RasterOp, clips to both
 * bitmaps and handles an overlapping copy within one bitmap. It also works on bitmaps whose scale
 * multiplies device pixels per game pixel, and copies between scales. Screen reports only the
 * changed game rectangle through its shown callback. WaitTicks keeps polling a tick counter until
 * the delay has passed, even when the 32-bit counter wraps. Pattern and ScaledPattern give
 * neighbouring pixels different colours, so a pixel read from the wrong place fails its
 * comparison.
 */
#include <gtest/gtest.h>

#include "raster/raster.h"
#include "system/ticks.h"

namespace blivo {
namespace {

// The mask keeps each colour within 24 bits, so it compares equal to what pixel() returns.
Bitmap Pattern(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.setPixel(x, y, static_cast<Pixel>((x * 37 + y * 101) * 0x010203) & 0xFFFFFF);
  return b;
}

TEST(BlockCopy, CombinesEachPixelByItsOperation) {
  // With destination 0xF0FFF0 and source 0x0F0F0F, And keeps only 0x000F00, Or fills to 0xFFFFFF
  // and Copy takes the source.
  struct Case {
    RasterOp op;
    Pixel expected;
  } cases[] = {{RasterOp::Copy, 0x0F0F0F}, {RasterOp::And, 0x000F00}, {RasterOp::Or, 0xFFFFFF}};
  for (const Case& c : cases) {
    Bitmap dst(4, 4, 0xF0FFF0);
    const Bitmap src(4, 4, 0x0F0F0F);
    BlockCopy(dst, 1, 1, 2, 2, src, 0, 0, c.op);
    EXPECT_EQ(dst.pixel(1, 1), c.expected);
    EXPECT_EQ(dst.pixel(2, 2), c.expected);
    EXPECT_EQ(dst.pixel(0, 0), 0xF0FFF0u) << "outside the block";
    EXPECT_EQ(dst.pixel(3, 3), 0xF0FFF0u) << "outside the block";
  }
}

TEST(BlockCopy, MovesTheRightBlockToTheRightPlace) {
  const Bitmap src = Pattern(20, 10);
  Bitmap dst(30, 30);
  BlockCopy(dst, 7, 11, 5, 4, src, 3, 2, RasterOp::Copy);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) ASSERT_EQ(dst.pixel(7 + x, 11 + y), src.pixel(3 + x, 2 + y));
  // Column 6 is just left of the block and column 12 (7 + 5) just right of it, so both must stay
  // untouched.
  EXPECT_EQ(dst.pixel(6, 11), 0u);
  EXPECT_EQ(dst.pixel(12, 11), 0u);
}

TEST(BlockCopy, ClipsAtEveryEdgeWithoutTouchingMemoryOutside) {
  const Bitmap src = Pattern(10, 10);
  Bitmap dst(10, 10, 0xABCDEF);
  const Rect changed = BlockCopy(dst, -3, 8, 6, 6, src, 2, -1, RasterOp::Copy);
  // Destination x -3..2 clips to 0..2, source y -1 moves both down by one.
  EXPECT_EQ(changed, (Rect{0, 9, 3, 1}));
  // Destination column 0 is three past -3, so it reads source column 2 + 3 = 5; row 9 is one below
  // 8, so it reads source row -1 + 1 = 0.
  EXPECT_EQ(dst.pixel(0, 9), src.pixel(5, 0));
  EXPECT_EQ(dst.pixel(0, 8), 0xABCDEFu);
  // A block wholly outside the destination changes nothing and reports an empty Rect.
  EXPECT_EQ(BlockCopy(dst, 20, 20, 5, 5, src, 0, 0, RasterOp::Copy), Rect{});
}

TEST(BlockCopy, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
  Bitmap b = Pattern(12, 12);
  const Bitmap before = b;
  // Source and destination overlap with an offset of (2, 3), so reading pixels already written
  // would copy the pattern twice; the check compares against the untouched copy.
  BlockCopy(b, 2, 3, 8, 8, b, 0, 0, RasterOp::Copy);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(b.pixel(2 + x, 3 + y), before.pixel(x, y));
}

// A bitmap at scale whose every device pixel has a colour of its own.
Bitmap ScaledPattern(int w, int h, int scale) {
  Bitmap b(w, h, 0, scale);
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) b.setPixel(x, y, static_cast<Pixel>(x * 0x0101 + y * 0x010000) & 0xFFFFFF);
  return b;
}

TEST(ScaledBitmap, CountsDevicePixelsAndTheGamesPixels) {
  const Bitmap b(5, 3, 0x112233, 2);
  EXPECT_EQ(b.width(), 10);
  EXPECT_EQ(b.height(), 6);
  EXPECT_EQ(b.logicalWidth(), 5);
  EXPECT_EQ(b.logicalHeight(), 3);
  EXPECT_EQ(b.pixel(9, 5), 0x112233u);

  Bitmap read(10, 7);
  // 7 rows cannot be split into whole scale-2 pixels, so setScale refuses and the scale stays 1.
  EXPECT_FALSE(read.setScale(2)) << "7 rows are no whole pixels of scale 2";
  EXPECT_EQ(read.scale(), 1);
  Bitmap even(10, 6);
  EXPECT_TRUE(even.setScale(2));
  EXPECT_EQ(even.logicalWidth(), 5);
}

TEST(ScaledBitmap, ACopyMovesEveryDevicePixelOfTheBlock) {
  for (RasterOp op : {RasterOp::Copy, RasterOp::And, RasterOp::Or}) {
    const Bitmap src = ScaledPattern(20, 10, 2);
    Bitmap dst(30, 30, 0x5A5A5A, 2);
    const Rect changed = BlockCopy(dst, 7, 11, 5, 4, src, 3, 2, op);
    EXPECT_EQ(changed, (Rect{7, 11, 5, 4})) << "in the game's pixels";
    // The 5 x 4 game block is 10 x 8 device pixels at scale 2, read from device (6, 4) and written
    // at (14, 22).
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        const Pixel from = src.pixel(6 + x, 4 + y);
        const Pixel expected = op == RasterOp::Copy ? from : op == RasterOp::And ? (from & 0x5A5A5A) : (from | 0x5A5A5A);
        ASSERT_EQ(dst.pixel(14 + x, 22 + y), expected) << "device pixel " << x << "," << y;
      }
    // Column 13 lies left of 14, column 24 is 14 + 10, and row 30 is 22 + 8, so all three lie just
    // outside the device block.
    EXPECT_EQ(dst.pixel(13, 22), 0x5A5A5Au) << "left of the block";
    EXPECT_EQ(dst.pixel(24, 22), 0x5A5A5Au) << "right of the block";
    EXPECT_EQ(dst.pixel(14, 30), 0x5A5A5Au) << "below the block";
  }
}

TEST(ScaledBitmap, ClipsInWholePixelsOfTheGame) {
  const Bitmap src = ScaledPattern(10, 10, 2);
  Bitmap dst(10, 10, 0xABCDEF, 2);
  EXPECT_EQ(BlockCopy(dst, -3, 8, 6, 6, src, 2, -1, RasterOp::Copy), (Rect{0, 9, 3, 1}));
  // Game pixel (0, 9) reads source game pixel (5, 0), so its top-left device pixel comes from
  // device (10, 0); device (5, 19) maps likewise to (15, 1).
  EXPECT_EQ(dst.pixel(0, 18), src.pixel(10, 0));
  EXPECT_EQ(dst.pixel(5, 19), src.pixel(15, 1));
  EXPECT_EQ(dst.pixel(0, 17), 0xABCDEFu);
  EXPECT_EQ(dst.pixel(6, 18), 0xABCDEFu);
}

TEST(ScaledBitmap, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
  Bitmap b = ScaledPattern(12, 12, 2);
  const Bitmap before = b;
  BlockCopy(b, 2, 3, 8, 8, b, 0, 0, RasterOp::Copy);
  // 8 game pixels are 16 device pixels, and the offset (2, 3) becomes (4, 6).
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(b.pixel(4 + x, 6 + y), before.pixel(x, y));
}

TEST(ScaledBitmap, AcrossScalesEachPixelBecomesABlockOrTheBlockItsCorner) {
  // A plain picture onto a finer bitmap: each pixel a 2 x 2 square.
  const Bitmap plain = Pattern(6, 6);
  Bitmap fine(6, 6, 0, 2);
  BlockCopy(fine, 1, 1, 4, 4, plain, 2, 1, RasterOp::Copy);
  for (int y = 2; y < 10; ++y)
    for (int x = 2; x < 10; ++x) ASSERT_EQ(fine.pixel(x, y), plain.pixel(2 + x / 2 - 1, 1 + y / 2 - 1));
  EXPECT_EQ(fine.pixel(1, 1), 0u);
  // And back: every game pixel takes the top-left device pixel of its square.
  Bitmap coarse(6, 6);
  BlockCopy(coarse, 0, 0, 6, 6, fine, 0, 0, RasterOp::Copy);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(coarse.pixel(x, y), fine.pixel(2 * x, 2 * y));
}

TEST(Screen, ReportsExactlyTheChangedRectangle) {
  Screen screen;
  screen.bitmap = Bitmap(50, 40);
  std::vector<Rect> shown;
  screen.shown = [&](const Rect& r) { shown.push_back(r); };
  const Bitmap src(100, 100, 0x00FF00);
  BlockCopy(screen, 45, 30, 20, 20, src, 0, 0, RasterOp::Copy);
  BlockCopy(screen, 60, 0, 5, 5, src, 0, 0, RasterOp::Copy);  // wholly outside: nothing to show
  ASSERT_EQ(shown.size(), 1u);
  // 45 + 20 clips to width 50 and 30 + 20 clips to height 40, which leaves 5 x 10.
  EXPECT_EQ(shown[0], (Rect{45, 30, 5, 10}));

  // At a finer scale the same copy shows the same rectangle of the game.
  screen.bitmap = Bitmap(50, 40, 0, 2);
  BlockCopy(screen, 45, 30, 20, 20, Bitmap(100, 100, 0x00FF00, 2), 0, 0, RasterOp::Copy);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], (Rect{45, 30, 5, 10}));
  // (99, 79) is the last device pixel of the scale-2 screen, inside the copied block.
  EXPECT_EQ(screen.bitmap.pixel(99, 79), 0x00FF00u);
}

TEST(WaitTicks, WaitsPastTheEndAlsoAcrossTheCounterWrap) {
  for (std::uint32_t start : {1000u, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
    std::uint32_t now = start;
    int readings = 0;
    // The fake sleep advances the clock by at most 3 ms, so reaching the end needs repeated
    // readings; starts near 0xFFFFFFFF make the counter wrap.
    WaitTicks(40, [&] { ++readings; return now; }, [&](std::uint32_t ms) { now += ms > 3 ? 3 : ms; });
    // Unsigned subtraction gives the true elapsed time across the wrap.
    const std::uint32_t waited = now - start;
    EXPECT_GT(waited, 40u) << "start " << start;
    EXPECT_LE(waited, 44u) << "start " << start;
    // More than two readings show that it polls instead of sleeping once.
    EXPECT_GT(readings, 2);
  }
}

TEST(WaitTicks, RealDelayLastsAtLeastItsTime) {
  const auto begin = std::chrono::steady_clock::now();
  BlockingDelay(40);
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(40));
}

}  // namespace
}  // namespace blivo
