/*
 * Serves the pictures, sounds, glyphs and icons compiled into the program as Qt resources. Bitmaps
 * are read in place from uncompressed resources through DecodePicture, trying the finer painting
 * before the plain one. Glyphs are a small raw ARGB format, decoded once per name and scale into a
 * function-local cache. GlyphIconEngine and GlyphPixmap pick the integer painting that covers the
 * device size and shrink it smoothly to fit. GlyphSize keeps a second cache of sizes read from the
 * scale-1 header.
 */
#include "pictures/embedded_assets.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QResource>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "pictures/display_scale.h"
#include "pictures/picture_file.h"
#include "system/report.h"

namespace blivo {

namespace {

// Glyph paintings exist at scales 1 to 4; a screen ratio above 4 enlarges the scale-4 painting
// smoothly.
constexpr int kLargestGlyphScale = 4;
// GameIconPixmap starts from the smallest of these at least as large as it needs, else from 256,
// enlarged.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// After the report, the null image is still returned, so callers see a missing picture as an empty
// one.
QImage Resource(const QString& path) {
  QImage image(path, "png");
  if (image.isNull()) ReportProblem(path.toStdString() + ": the program lacks this picture");
  return image;
}

// "BGLY", width, height and a zero word, four bytes each.
constexpr qsizetype kGlyphHeaderSize = 16;
constexpr quint32 kLargestGlyphSide = 1024;

QString GlyphPath(const QString& name, int scale) {
  return QString::fromStdString(ScaledPictureName(":/glyphs/" + name.toStdString() + ".glyph", scale));
}

// Assembles the bytes low first whatever the host's byte order; the caller must have checked that
// four bytes remain.
quint32 LittleWord(const char* at) {
  const auto* b = reinterpret_cast<const unsigned char*>(at);
  return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

// The bytes of a built-in glyph; empty, with a line on standard error, if the program lacks it.
QByteArrayView GlyphBytes(const QString& path) {
  const QResource resource(path);
  // A compressed resource's data would be its compressed bytes, so it is treated as absent; the
  // view points straight into the resource's data.
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
    ReportProblem(path.toStdString() + ": the program lacks this glyph");
    return {};
  }
  return QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size());
}

// The painting of a glyph at an integer scale, read once.
const QImage& GlyphAt(const QString& name, int scale) {
  static std::map<std::pair<QString, int>, QImage> cache;
  // A failed read stays cached as a null image, so a missing glyph is reported once and never
  // looked up again.
  auto [at, fresh] = cache.try_emplace({name, scale});
  if (fresh) {
    const QString path = GlyphPath(name, scale);
    const QByteArrayView bytes = GlyphBytes(path);
    at->second = DecodeGlyph(bytes);
    // Missing bytes were already reported by GlyphBytes; this reports only bytes that fail to
    // decode.
    if (at->second.isNull() && !bytes.isEmpty()) ReportProblem(path.toStdString() + ": this glyph cannot be read");
  }
  return at->second;
}

// The glyph exactly `device` pixels large: an integer painting where one fits,
// else the next larger painting shrunk smoothly.
QImage GlyphForDevice(const QString& name, QSize base, QSize device) {
  if (base.isEmpty() || device.isEmpty()) return {};
  // Example: base 16 x 16 and device 24 x 24 give 1.5, ceil 2, so the 32 x 32 painting shrunk to
  // 24. The 1e-9 keeps a ratio like 2.0000000001 at 2 rather than 3.
  const double wanted = std::max(double(device.width()) / base.width(), double(device.height()) / base.height());
  const int scale = std::clamp(static_cast<int>(std::ceil(wanted - 1e-9)), 1, kLargestGlyphScale);
  QImage image = GlyphAt(name, scale);
  // The sizes below count device pixels; the caller sets the ratio it wants on the result.
  image.setDevicePixelRatio(1);
  if (image.size() == device || image.isNull()) return image;
  return image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage Greyed(QImage image) {
  // Disabled: the glyph's shape in a quiet grey, half transparent.
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Grey runs from 128 to 213 on the unpremultiplied colour, and the alpha is halved.
      const int grey = 128 + qGray(line[x]) / 3;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
    }
  }
  return image;
}

class GlyphIconEngine : public QIconEngine {
 public:
  // name_ is declared before base_, so it is already set when base_ reads it; reordering the
  // fields would read a moved-from string.
  explicit GlyphIconEngine(QString name) : name_(std::move(name)), base_(GlyphSize(name_.toUtf8().constData())) {}

  QIconEngine* clone() const override { return new GlyphIconEngine(name_); }

  // Never larger than the glyph: base 24 x 24 asked 16 x 16 gives 16 x 16, asked 48 x 48 gives 24
  // x 24.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return base_.width() <= size.width() && base_.height() <= size.height() ? base_ : base_.scaled(size, Qt::KeepAspectRatio);
  }

  // Here size counts device pixels: QIcon asks for the glyph as the screen shows it.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    // Unlike actualSize this may enlarge: base 16 x 16 asked 32 x 32 device pixels gives the
    // scale-2 painting as is.
    QImage image = GlyphForDevice(name_, base_, base_.scaled(size, Qt::KeepAspectRatio));
    if (mode == QIcon::Disabled) image = Greyed(image);
    return QPixmap::fromImage(image);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // Logical size times ratio gives device pixels. For example, rect 16 x 16 at 1.5 asks for 24 x
    // 24, from the 32 x 32 painting shrunk.
    QPixmap picture = pixmap((QSizeF(actualSize(size, mode, state)) * scale).toSize(), mode, state);
    picture.setDevicePixelRatio(scale);
    return picture;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = scaledPixmap(rect.size(), mode, state, ratio);
    // The picture may be smaller than rect, since actualSize never enlarges, so it is centred in
    // logical coordinates.
    const QSizeF logical = QSizeF(picture.size()) / ratio;
    painter->drawPixmap(QRectF(QPointF(rect.x() + (rect.width() - logical.width()) / 2,
                                       rect.y() + (rect.height() - logical.height()) / 2),
                               logical),
                        picture, QRectF(picture.rect()));
  }

 private:
  QString name_;
  QSize base_;
};

// A built-in picture file as it is stored: read in place.
bool ReadEmbeddedBitmap(const QString& resourcePath, Bitmap& out) {
  const QResource resource(resourcePath);
  // The resource's file name labels any message.
  const std::string path = resource.fileName().toStdString();
  std::string error;
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
    ReportProblem(path + ": the program lacks this picture");
    return false;
  }
  if (!DecodePicture(std::string_view(reinterpret_cast<const char*>(resource.data()),
                                      static_cast<std::size_t>(resource.size())),
                     path, out, error)) {
    ReportProblem(error.empty() ? path + ": the program lacks this picture" : error);
    return false;
  }
  return true;
}

}  // namespace

Bitmap EmbeddedBitmap(const char* name, int scale) {
  const QString plain = QString(":/pictures/%1.bmp").arg(name);
  Bitmap bitmap;
  if (scale > 1) {
    const QString fine = QString::fromStdString(ScaledPictureName(plain.toStdString(), scale));
    // A failed fine painting is reported too; the bitmap is reset so nothing of the failed try
    // mixes into the plain read.
    if (ReadEmbeddedBitmap(fine, bitmap) && bitmap.setScale(scale)) return bitmap;
    bitmap = Bitmap();
  }
  // On failure the empty bitmap is returned.
  ReadEmbeddedBitmap(plain, bitmap);
  return bitmap;
}

QImage EmbeddedPicture(const char* name, int scale) {
  const Bitmap bitmap = EmbeddedBitmap(name, scale);
  if (bitmap.empty()) return {};
  // Wraps the bitmap's rows with a stride of width x 4 without copying; copy() gives the image its
  // own pixels, since the bitmap dies on return.
  QImage image = QImage(reinterpret_cast<const uchar*>(bitmap.scanLine(0)), bitmap.width(), bitmap.height(),
                        bitmap.width() * 4, QImage::Format_RGB32)
                     .copy();
  // A scale-2 painting then draws at the plain picture's logical size.
  image.setDevicePixelRatio(bitmap.scale());
  return image;
}

QByteArray EmbeddedSound(const char* name) {
  QFile file(QString(":/sounds/%1.wav").arg(name));
  if (!file.open(QIODevice::ReadOnly)) {
    ReportProblem(file.fileName().toStdString() + ": the program lacks this sound");
    return {};
  }
  return file.readAll();
}

QIcon GlyphIcon(const char* name) { return QIcon(new GlyphIconEngine(QString::fromUtf8(name))); }

QImage DecodeGlyph(QByteArrayView bytes) {
  // Example: a 2 x 3 glyph must be exactly 16 + 24 = 40 bytes, with the word at byte 12 zero.
  if (bytes.size() < kGlyphHeaderSize || !bytes.startsWith("BGLY")) return {};
  const quint32 width = LittleWord(bytes.data() + 4), height = LittleWord(bytes.data() + 8);
  if (width == 0 || height == 0 || width > kLargestGlyphSide || height > kLargestGlyphSide ||
      LittleWord(bytes.data() + 12) != 0)
    return {};
  // Each side is at most 1024, so the product fits without overflow.
  if (bytes.size() - kGlyphHeaderSize != qsizetype(width) * height * 4) return {};
  QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  const char* pixel = bytes.data() + kGlyphHeaderSize;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Words are copied unchanged into a premultiplied image, so the stored pixels must already be
    // premultiplied.
    for (int x = 0; x < image.width(); ++x, pixel += 4) line[x] = LittleWord(pixel);
  }
  return image;
}

QSize GlyphSize(const char* name) {
  // Width and height stand in the glyph's header.
  static std::map<std::string, QSize> sizes;
  auto [at, fresh] = sizes.try_emplace(name);
  if (fresh) {
    // Only the scale-1 header is read, and only its magic and length are checked; a missing glyph
    // leaves the empty QSize(), which makes GlyphForDevice return a null image.
    const QByteArrayView head = GlyphBytes(GlyphPath(QString::fromUtf8(name), 1));
    if (head.size() >= kGlyphHeaderSize && head.startsWith("BGLY"))
      at->second = QSize(int(std::min(LittleWord(head.data() + 4), kLargestGlyphSide)),
                         int(std::min(LittleWord(head.data() + 8), kLargestGlyphSide)));
  }
  return at->second;
}

QPixmap GlyphPixmap(const char* name, qreal ratio) {
  const QSize base = GlyphSize(name);
  // Example: base 16 x 16 at ratio 1.25 gives 20 x 20 device pixels, from the scale-2 painting
  // shrunk.
  QPixmap picture = QPixmap::fromImage(GlyphForDevice(QString::fromUtf8(name), base, (QSizeF(base) * ratio).toSize()));
  picture.setDevicePixelRatio(ratio);
  return picture;
}

QIcon GameIcon() {
  // The sizes a window manager shows a window's icon in; each is read when the
  // window is shown, so the larger ones are left to the desktop's own files.
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) icon.addFile(QString(":/icons/icon-%1.png").arg(size), QSize(size, size));
  return icon;
}

QPixmap GameIconPixmap(int size, qreal ratio) {
  // Example: 32 at 1.5 gives 48, read from icon-48 unscaled; 40 at 1.25 gives 50, from icon-64
  // shrunk.
  const int device = static_cast<int>(std::lround(size * ratio));
  const int* painted = std::find_if(std::begin(kIconSizes), std::end(kIconSizes), [device](int s) { return s >= device; });
  const int from = painted == std::end(kIconSizes) ? kIconSizes[std::size(kIconSizes) - 1] : *painted;
  QImage image = Resource(QString(":/icons/icon-%1.png").arg(from));
  // Only the width is compared because the icons are square.
  if (image.width() != device) image = image.scaled(device, device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPixmap picture = QPixmap::fromImage(image);
  picture.setDevicePixelRatio(ratio);
  return picture;
}

}  // namespace blivo
