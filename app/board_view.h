// The board's view: the current puzzle's picture, read at the scale of the
// paintings the screen wants, the bitmaps the board is composed in, the
// board's widget, and the clock's digits and picture.
#pragma once

#include <cstdint>
#include <string>

#include "pictures/picture_ahead.h"
#include "raster/raster.h"

class QWidget;

namespace blivo {

class BoardBox;

class BoardView {
 public:
  // The board's widget goes into the window, under the tool bar.
  explicit BoardView(QWidget* window);

  BoardBox* box() const { return box_; }
  // The clock's picture, which the clock's widget shows.
  const Bitmap& clock() const { return clock_; }
  // The paintings' scale: 1 or 2 (pictures/display_scale.h).
  int scale() const { return scale_; }

  // The folder the pictures lie in, and the scale the screen wants; the
  // picture of puzzle mode is read from now on, while the window is made.
  void Start(const std::string& programFolder, int scale, int mode);
  // The picture of puzzle mode becomes the board's background and sprite
  // sheet, the board composed at its scale; false, with the reason, where it
  // cannot be read or is too small for the puzzle's sprites.
  bool Load(int mode, std::string& error);
  // Another scale: the clock's digits at once; the picture is the caller's to read again.
  void SetScale(int scale);
  // The clock's picture shows the time v.
  void ShowTime(std::int32_t v);
  // The bitmaps are let go.
  void Free();

 private:
  void FitBoardToScale(int scale);

  BoardBox* box_;
  std::string folder_;
  int scale_ = 1;
  PictureAhead ahead_;  // the board's picture, read while the window is made
  Bitmap digits_;
  Bitmap clock_;
};

}  // namespace blivo
