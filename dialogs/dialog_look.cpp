/*
 * Paints the marbled background and outlines that the small dialogs share; each call opens its own
 * QPainter on the widget, so both belong inside the widget's paintEvent.
 */
#include "dialogs/dialog_look.h"

#include <QPainter>

#include "pictures/display_scale.h"

namespace blivo {

void PaintDialogBackground(QWidget& widget, const QImage& background) {
  QPainter p(&widget);
  const int w = widget.width(), h = widget.height();
  p.fillRect(widget.rect(), widget.palette().button());
  if (background.isNull()) return;
  // The background's painting at its scale, shown as the board is shown.
  const int scale = static_cast<int>(background.devicePixelRatio());
  p.setRenderHint(QPainter::SmoothPixmapTransform, ShownSmoothly(scale, widget.devicePixelRatioF()));
  // For a 320 by 120 dialog over a background at scale 2, the source is columns 0 to 639 and rows
  // 160 to 399, drawn into 320 by 120 logical pixels.
  p.drawImage(QRect(0, 0, w, h), background, QRect(0, (200 - h) * scale, w * scale, h * scale));
}

void PaintOutline(QWidget& widget, int x, int y, int w, int h) {
  QPainter p(&widget);
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(x, y, w - 1, h - 1);
}

}  // namespace blivo
