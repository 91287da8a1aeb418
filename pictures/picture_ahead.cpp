/*
 * Runs LoadBoardPicture on a std::async thread and remembers its path and scale. Take hands over
 * that result when asked for the same path and scale; for any other request, or when no thread
 * could start, it loads on the spot.
 */
#include "pictures/picture_ahead.h"

#include <system_error>

#include "pictures/board_picture.h"

namespace blivo {

PictureAhead::~PictureAhead() {
  // Waits so the reading thread never outlives the object.
  if (reading_.valid()) reading_.wait();
}

void PictureAhead::Start(const std::string& path, int scale) {
  if (reading_.valid()) reading_.wait();
  path_ = path;
  scale_ = scale;
  try {
    reading_ = std::async(std::launch::async, [path, scale] {
      Reading r;
      r.ok = LoadBoardPicture(path, scale, r.picture, r.error, r.passedOver);
      return r;
    });
  } catch (const std::system_error&) {
    // No thread to be had: Take reads it then.
    reading_ = {};
  }
}

bool PictureAhead::Take(const std::string& path, int scale, Bitmap& out, std::string& error, std::string& passedOver) {
  if (reading_.valid()) {
    Reading r = reading_.get();
    // After waiting, a result for another path or scale is dropped and read afresh.
    if (path == path_ && scale == scale_) {
      error = std::move(r.error);
      passedOver = std::move(r.passedOver);
      if (r.ok) out = std::move(r.picture);
      return r.ok;
    }
  }
  return LoadBoardPicture(path, scale, out, error, passedOver);
}

}  // namespace blivo
