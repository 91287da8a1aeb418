/*
 * Shared painting helpers for the puzzle sheets and the glyphs: a colour table with a marking
 * shape per colour, shaded balls and tiles, noise-veined marble grounds, transparent canvases, the
 * split of a painted canvas into an opaque picture and a black-and-white mask, and placing images
 * onto a sheet. Every image is sized in the game's pixels times a scale and carries that scale as
 * its device pixel ratio, so painters on it work in game units. A sprite's usual path is Canvas,
 * then painting, then SplitSprite, then Place onto a sheet made by BoardSheet over a BoardGround.
 */
#include "assets/paint_kit.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "puzzles/board_geometry.h"

namespace assets {

QColor PieceColour(int index) {
  static const QColor kColours[8] = {
      QColor(0xd6, 0x2f, 0x3a),  // red
      QColor(0xf2, 0xc1, 0x2e),  // yellow
      QColor(0x37, 0xac, 0x4b),  // green
      QColor(0x2f, 0x6c, 0xda),  // blue
      QColor(0x93, 0x47, 0xc9),  // purple
      QColor(0xf0, 0x7b, 0x1c),  // orange
      QColor(0x2c, 0xc6, 0xcc),  // cyan
      QColor(0xe6, 0xe4, 0xdc),  // ivory
  };
  // index & 7 wraps any index into the eight entries, so 8 gives red again and -1 gives ivory.
  return kColours[index & 7];
}

void PaintMarking(QPainter& p, QPointF c, qreal s, int index, QColor ink) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal r = s / 2;
  // s is the marking's size and r half of it; the pen grows with s but never drops below 1. At s
  // 7.5 it is r 3.75 and pen about 1.15.
  QPen pen(ink, std::max<qreal>(1.0, s / 6.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (index & 7) {
    case 0:  // ring
      p.drawEllipse(c, r * 0.8, r * 0.8);
      break;
    case 1: {  // triangle
      QPolygonF t;
      for (int k = 0; k < 3; ++k) {
        const double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 3;
        // The triangle points up and is moved down by 0.12 r so its weight sits nearer the centre.
        t << c + QPointF(r * std::cos(a), r * std::sin(a) + r * 0.12);
      }
      p.drawPolygon(t);
      break;
    }
    case 2:  // square
      p.drawRect(QRectF(c.x() - r * 0.7, c.y() - r * 0.7, r * 1.4, r * 1.4));
      break;
    case 3:  // cross
      p.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
      p.drawLine(c + QPointF(0, -r), c + QPointF(0, r));
      break;
    case 4: {  // star of three strokes
      for (int k = 0; k < 3; ++k) {
        // Three lines through the centre at 90°, 150° and 210° give six spokes 60° apart.
        const double a = std::numbers::pi / 2 + k * std::numbers::pi / 3;
        p.drawLine(c + QPointF(r * std::cos(a), r * std::sin(a)), c - QPointF(r * std::cos(a), r * std::sin(a)));
      }
      break;
    }
    case 5:  // two bars
      p.drawLine(c + QPointF(-r * 0.8, -r * 0.35), c + QPointF(r * 0.8, -r * 0.35));
      p.drawLine(c + QPointF(-r * 0.8, r * 0.35), c + QPointF(r * 0.8, r * 0.35));
      break;
    case 6:  // dot
      // The dot is filled with the ink, not stroked.
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      p.drawEllipse(c, r * 0.45, r * 0.45);
      break;
    case 7: {  // diamond
      QPolygonF d;
      d << c + QPointF(0, -r) << c + QPointF(r * 0.75, 0) << c + QPointF(0, r) << c + QPointF(-r * 0.75, 0);
      p.drawPolygon(d);
      break;
    }
  }
  p.restore();
}

void PaintBall(QPainter& p, const QRectF& rect, QColor base) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = rect.center();
  const qreal r = rect.width() / 2;
  // The gradient's focal point sits up and to the left, toward the light; the last stops darken
  // the rim sharply.
  QRadialGradient body(centre, r, centre - QPointF(r * 0.38, r * 0.42));
  body.setColorAt(0.0, base.lighter(175));
  body.setColorAt(0.45, base);
  body.setColorAt(0.9, base.darker(190));
  body.setColorAt(1.0, base.darker(260));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawEllipse(rect);
  // The specular spot.
  QRadialGradient shine(centre - QPointF(r * 0.36, r * 0.42), r * 0.34);
  shine.setColorAt(0.0, QColor(255, 255, 255, 220));
  shine.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setBrush(shine);
  // The spot's ellipse is a little flatter than the gradient's radius, so its upper and lower
  // edges are clipped before it fully fades.
  p.drawEllipse(centre - QPointF(r * 0.36, r * 0.42), r * 0.34, r * 0.3);
  p.restore();
}

void PaintTile(QPainter& p, const QRectF& rect, QColor base, qreal radius) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient rim(rect.topLeft(), rect.bottomRight());
  rim.setColorAt(0.0, base.lighter(160));
  rim.setColorAt(0.5, base);
  rim.setColorAt(1.0, base.darker(230));
  p.setPen(Qt::NoPen);
  p.setBrush(rim);
  p.drawRoundedRect(rect, radius, radius);
  // The face is inset by 12% of the width on all four sides, height included, with corners at 0.6
  // of the rim's radius.
  const qreal inset = rect.width() * 0.12;
  const QRectF face = rect.adjusted(inset, inset, -inset, -inset);
  QLinearGradient top(face.topLeft(), face.bottomLeft());
  top.setColorAt(0.0, base.lighter(125));
  top.setColorAt(1.0, base.darker(115));
  p.setBrush(top);
  p.drawRoundedRect(face, radius * 0.6, radius * 0.6);
  p.restore();
}

namespace {

// Smooth value noise on a lattice, summed over octaves.
double Hash(int x, int y, unsigned seed) {
  // The lattice point and seed are mixed in unsigned arithmetic, where overflow wraps; the low 16
  // bits scaled by 65535 give a value from 0 to 1.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

double Noise(double x, double y, unsigned seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const double fx = x - xi, fy = y - yi;
  // Smoothstep weights 3t² - 2t³ keep the bilinear blend of the four corner hashes continuous and
  // flat across lattice lines; floor keeps negative coordinates on the correct cell.
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
  const double c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Five octaves with halving amplitude, 0.5 down to 0.03125, keep the sum below 0.97; frequency
// grows by 2.03, not 2, so the octaves' lattices do not line up, and each octave gets its own
// seed.
double Fractal(double x, double y, unsigned seed) {
  double sum = 0, amplitude = 0.5;
  for (int octave = 0; octave < 5; ++octave) {
    sum += amplitude * Noise(x, y, seed + octave * 101);
    x *= 2.03;
    y *= 2.03;
    amplitude *= 0.5;
  }
  return sum;
}

}  // namespace

QImage Picture(int width, int height, int scale) {
  // The pixels are not filled here; each caller fills every pixel itself.
  QImage image(width * scale, height * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  return image;
}

QImage Marble(int width, int height, QColor dark, QColor light, unsigned seed, double grain, int scale) {
  QImage image = Picture(width, height, scale);
  for (int row = 0; row < image.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    // Where the device pixel lies among the game's pixels, the ones of scale 1 at whole numbers.
    const double y = (row + 0.5) / scale - 0.5;
    for (int column = 0; column < image.width(); ++column) {
      const double x = (column + 0.5) / scale - 0.5;
      const double turbulence = Fractal(x / grain, y / grain, seed);
      // Veins: a sine across the picture bent by the turbulence.
      const double vein = 0.5 + 0.5 * std::sin((x * 0.6 + y * 0.8) / grain * 3.0 + turbulence * 9.0);
      // The blend weight is clamped to 0 to 1, and each colour channel goes from dark at 0 to
      // light at 1.
      const double t = std::clamp(0.25 + 0.55 * turbulence + 0.35 * std::pow(vein, 6.0), 0.0, 1.0);
      line[column] = qRgb(static_cast<int>(dark.red() + (light.red() - dark.red()) * t),
                     static_cast<int>(dark.green() + (light.green() - dark.green()) * t),
                     static_cast<int>(dark.blue() + (light.blue() - dark.blue()) * t));
    }
  }
  return image;
}

QImage BoardGround(QColor dark, QColor light, unsigned seed, double grain, int scale) {
  // A marble the size of the whole board.
  return Marble(blivo::kBoardWidth, blivo::kBoardHeight, dark, light, seed, grain, scale);
}

QImage Canvas(int width, int height, int scale) {
  // Premultiplied and filled transparent, so painting starts on nothing and alpha later tells what
  // was drawn.
  QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  return image;
}

Sprite SplitSprite(const QImage& painted) {
  const QImage source = painted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Sprite sprite{QImage(source.size(), QImage::Format_RGB32), QImage(source.size(), QImage::Format_RGB32)};
  sprite.picture.setDevicePixelRatio(painted.devicePixelRatio());
  sprite.mask.setDevicePixelRatio(painted.devicePixelRatio());
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* picture = reinterpret_cast<QRgb*>(sprite.picture.scanLine(y));
    auto* mask = reinterpret_cast<QRgb*>(sprite.mask.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      // A pixel counts as drawn when its alpha is at least 110 of 255; fainter antialiased edges
      // drop out of the sprite.
      const bool opaque = qAlpha(in[x]) >= 110;
      // Premultiplied colour is the colour as it would show on black.
      picture[x] = opaque ? qRgb(qRed(in[x]), qGreen(in[x]), qBlue(in[x])) : qRgb(0, 0, 0);
      // The mask is black where the sprite shows and white elsewhere.
      mask[x] = opaque ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
  }
  return sprite;
}

void Place(QImage& sheet, int x, int y, const QImage& image) {
  QPainter p(&sheet);
  // Source mode copies the image's pixels over the sheet's, black and mask white included, with no
  // blending.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(x, y, image);
}

QImage BoardSheet(int width, int height, const QImage& ground) {
  // The sheet takes the ground's scale; where the ground does not reach it stays black.
  QImage sheet = Picture(width, height, ScaleOf(ground));
  sheet.fill(Qt::black);
  Place(sheet, 0, 0, ground);
  return sheet;
}

void PaintGoldFrame(QPainter& p, const QRectF& rect, qreal radius) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  // The shadow is offset down and to the right; the frame is a filled rounded rectangle, over
  // which callers paint their inner panel.
  p.drawRoundedRect(rect.adjusted(1, 2, 5, 6), radius, radius);
  QLinearGradient gold(rect.topLeft(), rect.bottomRight());
  gold.setColorAt(0, QColor(0xfb, 0xe6, 0xa0));
  gold.setColorAt(0.5, QColor(0xc8, 0x98, 0x3c));
  gold.setColorAt(1, QColor(0x6c, 0x48, 0x10));
  p.setBrush(gold);
  p.drawRoundedRect(rect, radius, radius);
  p.restore();
}

void PaintTitle(QPainter& p, const QRectF& rect, const QString& text, int pixelSize, QColor colour,
                Qt::Alignment align) {
  p.save();
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont font("Liberation Serif");
  font.setBold(true);
  font.setPixelSize(pixelSize);
  font.setLetterSpacing(QFont::PercentageSpacing, 112);
  p.setFont(font);
  p.setPen(QColor(0, 0, 0, 150));
  // A translucent black copy 1.5 units down and to the right is the shadow; the coloured text is
  // drawn over it. Text with line breaks stacks its letters one per line.
  p.drawText(rect.translated(1.5, 1.5), align, text);
  p.setPen(colour);
  p.drawText(rect, align, text);
  p.restore();
}

}  // namespace assets
