// A board's picture for the painting a screen shows (pictures/display_scale.h).
//
// The game reads NAME.bmp, the picture its sheet layouts describe. At scale 2
// it takes the painting NAME@2x.bmp beside it instead, but only a painting of
// that very picture: a readable file exactly twice its size that, brought
// down to its size, shows the same. A player who puts a picture of their own
// in place of NAME.bmp therefore sees theirs at every scale, each pixel a
// block where no painting of it at scale 2 lies beside it.
#pragma once

#include <string>

#include "raster/raster.h"

namespace blivo {

// Loads the picture at path for painted scale `scale` into out, with out's
// scale set to the painting it holds (scale, or 1). False, out unchanged and
// the reason in error, when the picture at path itself cannot be read. A
// painting at scale that is passed over says why in `passedOver`.
bool LoadBoardPicture(const std::string& path, int scale, Bitmap& out, std::string& error, std::string& passedOver);

// Whether `fine`, a picture twice as wide and high as `plain`, shows the same
// picture brought down to plain's size: its 2 x 2 squares differ from plain's
// pixels by little on average (over every fourth row). If not, why says so.
bool PaintsTheSamePicture(const Bitmap& fine, const Bitmap& plain, std::string& why);

}  // namespace blivo
