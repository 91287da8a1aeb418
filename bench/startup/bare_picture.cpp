// The second yardstick for the game's start: a bare Qt window of the game's
// size that reads the board's picture file, as the game reads it first, and
// shows the board's part of it once: b1.bmp, or its finer painting b1@2x.bmp
// on a screen scaled by 2 or more.
// Usage: bare_picture FOLDER
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "first_paint.h"

namespace {

class BarePicture : public QWidget {
 public:
  explicit BarePicture(QString folder) : folder_(std::move(folder)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // Read when the window knows its screen, as the game reads its board.
    if (picture_.isNull()) {
      const int scale = devicePixelRatioF() >= 2 ? 2 : 1;
      picture_.load(folder_ + (scale == 2 ? "/b1@2x.bmp" : "/b1.bmp"));
      picture_.setDevicePixelRatio(scale);
    }
    QPainter(this).drawImage(QPointF(0, 33), picture_, QRectF(0, 0, 500 * picture_.devicePixelRatio(),
                                                              333 * picture_.devicePixelRatio()));
    AfterFirstPaint();
  }

 private:
  QString folder_;
  QImage picture_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  BarePicture window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("."));
  window.setFixedSize(500, 366);
  window.show();
  return QApplication::exec();
}
