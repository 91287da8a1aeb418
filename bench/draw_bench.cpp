// The cost of drawing the boards, each beside a plain copy of as many pixels,
// so the ratio tells what the composing costs; each at the painting of scale
// 1 and of scale 2 (the argument), which has four times the device pixels.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>

#include "pictures/board_picture.h"
#include "puzzles/board.h"
#include "puzzles/gripple.h"
#include "puzzles/hexagon.h"
#include "puzzles/oktopus.h"
#include "puzzles/wedding.h"

namespace blivo {
namespace {

// Makes every benchmark start from the same state, whichever benchmark ran before it. It sets the
// puzzle mode, reads the board's picture for the given scale and makes fresh board bitmaps at that
// scale. A picture that fails to load, or that comes back at another scale, throws, since the
// pixel counts below assume the scale asked for.
void UsePicture(int mode, const char* file, int scale) {
  PuzzleMode = static_cast<std::uint8_t>(mode);
  std::string error, passedOver;
  if (!LoadBoardPicture(std::string(BLIVO_GAME_DIR) + file, scale, BackgroundBitmap, error, passedOver) ||
      BackgroundBitmap.scale() != scale)
    throw std::runtime_error(error + passedOver);
  BoardBitmap = Bitmap(kBoardWidth, kBoardHeight, 0, scale);
  BoardScreen.bitmap = Bitmap(kBoardWidth, kBoardHeight, 0, scale);
  BoardScreen.shown = nullptr;
  SetPuzzleHost(nullptr);
  Randomize(1);
}

// The baseline is one copy of a w by h area from the picture to the screen, counted in device
// pixels like the drawing it stands beside.
void PlainCopy(benchmark::State& state, int w, int h) {
  UsePicture(Gripple, "b1.bmp", static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BlockCopy(BoardScreen, 0, 0, w, h, BackgroundBitmap, 0, 0, RasterOp::Copy);
    // Keeps the compiler from treating the copy's writes as unused and dropping them.
    benchmark::ClobberMemory();
  }
  // Counts device pixels per run as w times h times the scale squared, so 130 by 130 at scale 2
  // counts 67,600.
  state.SetItemsProcessed(state.iterations() * w * h * state.range(0) * state.range(0));
}

void BM_GrippleRotorFrame(benchmark::State& state) {
  UsePicture(Gripple, "b1.bmp", static_cast<int>(state.range(0)));
  GrippleInit();
  int f = 0;
  for (auto _ : state) {
    GrippleDrawRotor(3, f);
    // Cycles f through 0 to 5, so the six frame numbers are drawn in turn rather than one frame
    // again and again.
    f = (f + 1) % 6;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 130 * 130 * state.range(0) * state.range(0));
}
BENCHMARK(BM_GrippleRotorFrame)->Arg(1)->Arg(2);
// Copies the same 130 by 130 area at the same scales, and its line is printed beside the rotor's
// so their rates can be compared.
BENCHMARK_CAPTURE(PlainCopy, gripple_rotor_130x130, 130, 130)->Arg(1)->Arg(2);

void BM_GrippleDraw(benchmark::State& state) {
  UsePicture(Gripple, "b1.bmp", static_cast<int>(state.range(0)));
  GrippleInit();
  for (auto _ : state) {
    GrippleDraw();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 500 * 333 * state.range(0) * state.range(0));
}
BENCHMARK(BM_GrippleDraw)->Arg(1)->Arg(2);
BENCHMARK_CAPTURE(PlainCopy, board_500x333, 500, 333)->Arg(1)->Arg(2);

void BM_HexagonRotorFrame(benchmark::State& state) {
  UsePicture(Hexagon, "b2.bmp", static_cast<int>(state.range(0)));
  HexagonVariant = 3;
  HexagonMix();
  int f = 0;
  for (auto _ : state) {
    HexagonDrawRotor(4, f);
    f = (f + 1) % 4;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 56 * 62 * state.range(0) * state.range(0));
}
BENCHMARK(BM_HexagonRotorFrame)->Arg(1)->Arg(2);
BENCHMARK_CAPTURE(PlainCopy, hexagon_rotor_56x62, 56, 62)->Arg(1)->Arg(2);

void BM_HexagonDrawVariant3(benchmark::State& state) {
  UsePicture(Hexagon, "b2.bmp", static_cast<int>(state.range(0)));
  HexagonVariant = 3;
  HexagonMix();
  for (auto _ : state) {
    HexagonDraw();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 500 * 333 * state.range(0) * state.range(0));
}
// Compared with board_500x333, which is registered above for the same 500 by 333 area.
BENCHMARK(BM_HexagonDrawVariant3)->Arg(1)->Arg(2);

void BM_OktopusPlateFrame(benchmark::State& state) {
  UsePicture(Oktopus, "b3.bmp", static_cast<int>(state.range(0)));
  OktopusMix();
  int f = 0;
  for (auto _ : state) {
    OktopusDrawPlate(4, f);
    f = (f + 1) % 3;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 100 * 100 * state.range(0) * state.range(0));
}
BENCHMARK(BM_OktopusPlateFrame)->Arg(1)->Arg(2);
BENCHMARK_CAPTURE(PlainCopy, oktopus_plate_100x100, 100, 100)->Arg(1)->Arg(2);

void BM_OktopusDraw(benchmark::State& state) {
  UsePicture(Oktopus, "b3.bmp", static_cast<int>(state.range(0)));
  OktopusMix();
  for (auto _ : state) {
    OktopusDraw();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 500 * 333 * state.range(0) * state.range(0));
}
// Also compared with board_500x333.
BENCHMARK(BM_OktopusDraw)->Arg(1)->Arg(2);

void BM_WeddingRingsFrameVariant4(benchmark::State& state) {
  UsePicture(Wedding, "b4.bmp", static_cast<int>(state.range(0)));
  WeddingVariant = 4;
  WeddingMix();
  int f = 0;
  for (auto _ : state) {
    WeddingDrawRings(2, f);
    f = (f + 1) % 3;
    benchmark::ClobberMemory();
  }
  // The rings are counted over a 400 by 270 area, matched by the wedding_area_400x270 copy below.
  state.SetItemsProcessed(state.iterations() * 400 * 270 * state.range(0) * state.range(0));
}
BENCHMARK(BM_WeddingRingsFrameVariant4)->Arg(1)->Arg(2);
BENCHMARK_CAPTURE(PlainCopy, wedding_area_400x270, 400, 270)->Arg(1)->Arg(2);

// Reading a board's picture for a screen of scale 2: the plain picture, its
// painting, and the check that the one paints the other.
void BM_ReadBoardPicture(benchmark::State& state) {
  const std::string path = std::string(BLIVO_GAME_DIR) + "b2.bmp";
  for (auto _ : state) {
    Bitmap picture;
    std::string error, passedOver;
    if (!LoadBoardPicture(path, static_cast<int>(state.range(0)), picture, error, passedOver)) throw std::runtime_error(error);
    benchmark::DoNotOptimize(picture);
  }
}
// Its times are printed in milliseconds rather than the default nanoseconds.
BENCHMARK(BM_ReadBoardPicture)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace blivo

int main(int argc, char** argv) {
  // The offscreen platform needs no display. It has to be set before the application object is
  // made, because that object reads QT_QPA_PLATFORM when it starts.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  // Runs after QGuiApplication has taken its own options out of argv, so the benchmark library
  // parses only what is left.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
