// A push button whose glyph stands a set distance from its left edge, its
// caption centred in the room right of the glyph; without a margin, glyph
// and caption are centred together as on any push button.
#pragma once

#include <QPushButton>

namespace blivo {

class GlyphButton : public QPushButton {
 public:
  explicit GlyphButton(QWidget* parent, int glyphMargin = -1) : QPushButton(parent), margin_(glyphMargin) {}

  // Pixels from the left edge to the glyph; -1 for none.
  int glyphMargin() const { return margin_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int margin_;
};

}  // namespace blivo
