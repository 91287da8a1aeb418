// A picture file read on a thread of its own while the window is being made,
// so that it is ready when it is wanted.
#pragma once

#include <future>
#include <string>

#include "raster/raster.h"

namespace blivo {

class PictureAhead {
 public:
  PictureAhead() = default;
  PictureAhead(const PictureAhead&) = delete;
  PictureAhead& operator=(const PictureAhead&) = delete;
  ~PictureAhead();

  // Starts reading the board picture at `path` for painted scale `scale`
  // (pictures/board_picture.h).
  void Start(const std::string& path, int scale);
  // That picture: the reading started for it, else one made now. False, with
  // the reason in `error`, when it cannot be read; a finer painting passed
  // over says why in `passedOver`.
  bool Take(const std::string& path, int scale, Bitmap& out, std::string& error, std::string& passedOver);

 private:
  struct Reading {
    bool ok = false;
    Bitmap picture;
    std::string error;
    std::string passedOver;
  };
  std::string path_;
  int scale_ = 1;
  std::future<Reading> reading_;
};

}  // namespace blivo
