/*
 * Manages the board's pictures and their scale. The constructor puts the board's widget under the
 * tool bar, painting `BoardScreen.bitmap`. `Start` records the folder and scale and starts reading
 * the chosen puzzle's picture ahead of time. `Load` then takes that picture, checks it against the
 * puzzle's sprite sheet, makes it the background and sizes the board bitmaps to its scale. `Start`
 * must come before `Load`, since `Load` builds its path from `folder_` and reads through `ahead_`.
 * `SetScale` remakes the clock's digits and picture, and `Free` drops the shared bitmaps.
 */
#include "app/board_view.h"

#include "app/board_widgets.h"
#include "app/clock_display.h"
#include "app/tool_bar.h"
#include "pictures/embedded_assets.h"
#include "puzzles/board.h"
#include "puzzles/puzzle_rows.h"
#include "system/paths.h"
#include "system/report.h"

namespace blivo {

// The box keeps a reference to `BoardScreen.bitmap`, so when `FitBoardToScale` replaces that
// bitmap, the box paints the new one.
BoardView::BoardView(QWidget* window) : box_(new BoardBox(window, BoardScreen.bitmap)) {
  box_->setObjectName("box");
  box_->setGeometry(0, kToolBarHeight, kBoardWidth, kBoardHeight);
}

void BoardView::Start(const std::string& programFolder, int scale, int mode) {
  folder_ = programFolder;
  scale_ = scale;
  ahead_.Start(ProgramFilePath(folder_, PuzzleRowOf(mode).pictureFile), scale_);
  SetScale(scale);
}

bool BoardView::Load(int mode, std::string& error) {
  Bitmap picture;
  std::string passedOver;
  const std::string path = ProgramFilePath(folder_, PuzzleRowOf(mode).pictureFile);
  const bool read = ahead_.Take(path, scale_, picture, error, passedOver);
  // Whatever the reader passed over is reported even when the read succeeds.
  if (!passedOver.empty()) ReportProblem(passedOver);
  if (!read) return false;
  const PictureSize need = PuzzleRowOf(mode).sheet;
  if (picture.logicalWidth() < need.width || picture.logicalHeight() < need.height) {
    error = path + ": the picture is " + std::to_string(picture.width()) + " x " + std::to_string(picture.height()) +
            " pixels, it needs at least " + std::to_string(need.width) + " x " + std::to_string(need.height);
    return false;
  }
  BackgroundBitmap = std::move(picture);
  // The board is composed at the scale of the picture it is composed from.
  FitBoardToScale(BackgroundBitmap.scale());
  return true;
}

void BoardView::FitBoardToScale(int scale) {
  // At an unchanged scale the composed board bitmaps are kept as they are; only a new scale, or
  // empty bitmaps, rebuilds them.
  if (!BoardBitmap.empty() && BoardBitmap.scale() == scale) return;
  BoardBitmap = Bitmap(kBoardWidth, kBoardHeight, 0, scale);
  BoardScreen.bitmap = Bitmap(kBoardWidth, kBoardHeight, 0, scale);
}

void BoardView::SetScale(int scale) {
  scale_ = scale;
  digits_ = EmbeddedBitmap("digits", scale);
  // The clock picture takes the scale of the digit strip that was actually loaded, so
  // `ComposeClock` copies cells between bitmaps of the same density.
  clock_ = Bitmap(kTimboxWidth, kTimboxHeight, 0, digits_.scale());
}

void BoardView::ShowTime(std::int32_t v) { ComposeClock(clock_, digits_, v); }

void BoardView::Free() {
  BoardBitmap = Bitmap();
  BackgroundBitmap = Bitmap();
  BoardScreen.bitmap = Bitmap();
}

}  // namespace blivo
