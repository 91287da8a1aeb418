#include "dialogs/glyph_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace blivo {

void GlyphButton::paintEvent(QPaintEvent* event) {
  if (margin_ < 0) {
    QPushButton::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The style draws the button and its focus; glyph and caption go where the margin puts them.
  const QIcon glyph = option.icon;
  const QString caption = option.text;
  option.icon = QIcon();
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);

  // A pressed button's face moves as the style moves it.
  QPoint shift;
  if (isDown() || isChecked())
    shift = {style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
             style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this)};
  const QSize glyphSize = iconSize();
  const QRect glyphPlace(QPoint(margin_, (height() - glyphSize.height()) / 2) + shift, glyphSize);
  const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  glyph.paint(&painter, glyphPlace, Qt::AlignCenter, mode);
  const QRect rest(QPoint(glyphPlace.right() + 1, shift.y()), QPoint(width() - 1 + shift.x(), height() - 1 + shift.y()));
  painter.drawItemText(rest, Qt::AlignCenter | Qt::TextShowMnemonic, option.palette, isEnabled(), caption,
                       QPalette::ButtonText);
}

}  // namespace blivo
