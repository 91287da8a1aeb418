// The yardstick for the game's start: a bare Qt window of the game's size that
// paints itself once and ends, as the game does under the start-up probe.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "first_paint.h"

namespace {

class BareWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), QColor(0x2a, 0x6e, 0x78));
    AfterFirstPaint();
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  BareWindow window;
  window.setFixedSize(500, 366);
  window.show();
  return QApplication::exec();
}
