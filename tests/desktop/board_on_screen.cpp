// What the real game shows on an X server, for the desktop scripts.
//   board_on_screen invert PICTURE OUT    writes PICTURE with every colour inverted, a
//                                         picture of the player's own that is no painting of ours
//   board_on_screen check WINDOW PICTURE SCALE FACTOR ROWS
//                                         whether the board in the game's window WINDOW, on a screen
//                                         of FACTOR, shows the top ROWS rows of the game's pixels of
//                                         PICTURE, a painting at SCALE, pixel for pixel: each screen
//                                         pixel one of the picture's pixels around the one under
//                                         it, never a mixed colour
// Exits 0 when it is so, 1 with the first difference on standard error.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int kToolBarHeight = 33;
constexpr int kBoardWidth = 500;

int Check(WId window, const QImage& picture, int scale, double factor, int rows) {
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
  const int top = static_cast<int>(std::lround(kToolBarHeight * factor));
  if (shot.width() < static_cast<int>(kBoardWidth * factor) || shot.height() < top + static_cast<int>(rows * factor)) {
    std::fprintf(stderr, "board_on_screen: the window is only %d x %d pixels\n", shot.width(), shot.height());
    return 1;
  }
  const double block = factor / scale;
  const int width = kBoardWidth * scale, height = rows * scale;
  for (int dy = 0; dy < static_cast<int>(rows * factor); ++dy)
    for (int dx = 0; dx < static_cast<int>(kBoardWidth * factor); ++dx) {
      const QRgb shown = shot.pixel(dx, top + dy) & 0xFFFFFF;
      const int sx = std::min(static_cast<int>(dx / block), width - 1), sy = std::min(static_cast<int>(dy / block), height - 1);
      bool found = false;
      for (int ny = std::max(sy - 1, 0); ny <= std::min(sy + 1, height - 1) && !found; ++ny)
        for (int nx = std::max(sx - 1, 0); nx <= std::min(sx + 1, width - 1) && !found; ++nx)
          found = shown == (picture.pixel(nx, ny) & 0xFFFFFF);
      if (!found) {
        std::fprintf(stderr, "board_on_screen: screen pixel %d,%d of the board is #%06x, no pixel of the picture near %d,%d\n",
                     dx, dy, shown, sx, sy);
        return 1;
      }
    }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The helper reads the screen as it is, unscaled.
  qunsetenv("QT_SCALE_FACTOR");
  qputenv("QT_QPA_PLATFORM", argc > 1 && std::string_view(argv[1]) == "check" ? "xcb" : "offscreen");
  QGuiApplication application(argc, argv);
  if (argc == 4 && std::string_view(argv[1]) == "invert") {
    QImage picture(QString::fromLocal8Bit(argv[2]));
    picture.invertPixels();
    return !picture.isNull() && picture.save(QString::fromLocal8Bit(argv[3]), "BMP") ? 0 : 1;
  }
  if (argc == 7 && std::string_view(argv[1]) == "check") {
    const QImage picture(QString::fromLocal8Bit(argv[3]));
    if (picture.isNull()) return 1;
    return Check(static_cast<WId>(std::strtoull(argv[2], nullptr, 0)), picture.convertToFormat(QImage::Format_RGB32),
                 std::atoi(argv[4]), std::atof(argv[5]), std::atoi(argv[6]));
  }
  std::fprintf(stderr, "usage: board_on_screen invert PICTURE OUT | check WINDOW PICTURE SCALE FACTOR ROWS\n");
  return 2;
}
