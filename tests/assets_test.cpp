// The painted pictures obey what the board's two-pass drawing needs of them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "pictures/board_picture.h"
#include "pictures/embedded_assets.h"
#include "puzzle_fixture.h"
#include "puzzles/current_puzzle.h"
#include "puzzles/gripple.h"
#include "puzzles/gripple_sheet.h"
#include "puzzles/hexagon.h"
#include "puzzles/hexagon_sheet.h"
#include "puzzles/oktopus.h"
#include "puzzles/oktopus_sheet.h"
#include "puzzles/wedding.h"
#include "puzzles/wedding_sheet.h"

namespace blivo {
namespace {

using testing::GameFile;
using testing::LoadGamePicture;

// A mask and the sprites drawn through it.
struct SpriteRow {
  // The game picture from which both the mask and its sprites are read.
  const char* file;
  Rect mask;
  std::vector<Rect> sprites;
};

// One row per mask: the two gripple masks, each with the four pieces of its size; the three
// oktopus plates, each with its own mask; and for each wedding variant, the ball mask with balls 1
// to 4.
std::vector<SpriteRow> Rows() {
  std::vector<SpriteRow> rows = {
      {"b1.bmp", gripple_sheet::kPieceMask, {}},
      {"b1.bmp", gripple_sheet::kSmallMask, {}},
  };
  for (int v = 1; v <= 4; ++v) {
    rows[0].sprites.push_back(gripple_sheet::Piece(v));
    rows[1].sprites.push_back(gripple_sheet::SmallPiece(v));
  }
  for (int f = 0; f < 3; ++f) rows.push_back({"b3.bmp", oktopus_sheet::PlateMask(f), {oktopus_sheet::Plate(f)}});
  for (int v = 1; v <= kWeddingVariantCount; ++v) {
    const wedding_sheet::BallRow balls = wedding_sheet::Balls(v);
    rows.push_back({"b4.bmp", balls.Mask(), {balls.Ball(1), balls.Ball(2), balls.Ball(3), balls.Ball(4)}});
  }
  return rows;
}

// Every part of a puzzle's sprite sheet, each of which must have a place of its own.
std::vector<Rect> SheetParts(int mode) {
  std::vector<Rect> parts;
  // Only the four puzzle modes have cases; any other mode gives an empty list.
  switch (mode) {
    case Gripple:
      for (int v = 1; v <= 4; ++v) parts.push_back(gripple_sheet::Piece(v));
      for (int v = 1; v <= 4; ++v) parts.push_back(gripple_sheet::SmallPiece(v));
      parts.push_back(gripple_sheet::kPieceMask);
      parts.push_back(gripple_sheet::kSmallMask);
      break;
    case Hexagon:
      for (int c = 1; c <= 6; ++c) parts.push_back(hexagon_sheet::Pill(c));
      // Hexagon fields are listed from variant 2 on; none is listed for variant 1.
      for (int v = 2; v <= kHexagonVariantCount; ++v) parts.push_back(hexagon_sheet::Field(v));
      parts.push_back(hexagon_sheet::kDisc);
      parts.push_back(hexagon_sheet::kDiscMask);
      break;
    case Oktopus:
      for (int f = 0; f < 3; ++f) parts.push_back(oktopus_sheet::Plate(f));
      for (int f = 0; f < 3; ++f) parts.push_back(oktopus_sheet::PlateMask(f));
      for (int c = 0; c < 8; ++c) parts.push_back(oktopus_sheet::Button(c));
      break;
    case Wedding:
      for (int v = 1; v <= kWeddingVariantCount; ++v) {
        parts.push_back(wedding_sheet::Target(v));
        for (int c = 1; c <= 5; ++c) parts.push_back(wedding_sheet::Balls(v).Ball(c));
      }
      break;
  }
  return parts;
}

// Rectangles are half-open, so touching edges do not count. With a at x 0 and w 10 and b at x 10,
// b.x < a.x + a.w is 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(SheetLayout, EveryPartLiesBesideTheBoardWithinThePictureAndApartFromTheOthers) {
  const Rect board{0, 0, kBoardWidth, kBoardHeight};
  for (int mode = 0; mode < 4; ++mode) {
    const std::vector<Rect> parts = SheetParts(mode);
    const PictureSize size = PuzzleRowOf(mode).sheet;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Rect& a = parts[i];
      // A part may not share a pixel with the board's area at the top left, and it must end within
      // the sheet's size, so that it can be cut from the picture.
      EXPECT_FALSE(Overlap(a, board)) << "mode " << mode << " part " << i;
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= size.width && a.y + a.h <= size.height)
          << "mode " << mode << " part " << i;
      for (std::size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(Overlap(a, parts[j])) << "mode " << mode << " parts " << i << " and " << j;
    }
  }
}

// The board's name stands under the tip with the rules: no piece at rest may cover it.
TEST(SheetLayout, NoPieceAtRestCoversTheNameOnTheBoard) {
  // A piece is clear when its rectangle shares no pixel with the mode's title rectangle.
  const auto clear = [](int mode, const Rect& piece) { return !Overlap(piece, PuzzleRowOf(mode).title); };
  const Rect board{0, 0, kBoardWidth, kBoardHeight};
  for (int mode = 0; mode < 4; ++mode) {
    const Rect title = PuzzleRowOf(mode).title;
    // Each title must lie wholly on the board before the pieces are tested against it.
    EXPECT_TRUE(title.x >= 0 && title.y >= 0 && title.x + title.w <= board.w && title.y + title.h <= board.h);
  }
  // The five gripple plates at their rotor centres, then all sixteen target pieces.
  for (int p = 1; p <= 5; ++p) EXPECT_TRUE(clear(Gripple, gripple_sheet::PlateSquare(GrippleRotorCentre(p))));
  for (int c = 1; c <= 4; ++c)
    for (int r = 1; r <= 4; ++r) EXPECT_TRUE(clear(Gripple, gripple_sheet::TargetPiece(c, r)));
  // The last hexagon variant's field, centred on the field centre; halving rounds down.
  const Rect field = hexagon_sheet::Field(kHexagonVariantCount);
  EXPECT_TRUE(clear(Hexagon, {hexagon_sheet::kFieldCentre.x - field.w / 2, hexagon_sheet::kFieldCentre.y - field.h / 2,
                              field.w, field.h}));
  for (int i = 0; i < 9; ++i) {
    const BoardPoint corner = OktopusPlateCorner(i);
    EXPECT_TRUE(clear(Oktopus, {corner.x, corner.y, oktopus_sheet::kPlateSize, oktopus_sheet::kPlateSize}));
  }
  EXPECT_TRUE(clear(Wedding, wedding_sheet::kTargetSpot));
  for (int v = 1; v <= kWeddingVariantCount; ++v) {
    const WeddingVariantInfo& info = WeddingVariants(v);
    const int size = info.balls.size, half = info.balls.half();
    // Both rings of each wedding variant, from the first angle on in steps of the variant's angle,
    // each ball taken as a square around its centre.
    for (int r = 1; r <= 2; ++r)
      for (int j = 0; j < info.ballsPerRing; ++j) {
        const BoardPoint c = WeddingBallCentre(r, kWeddingFirstAngle + j * info.stepAngle);
        EXPECT_TRUE(clear(Wedding, {c.x - half, c.y - half, size, size})) << "variant " << v << " ring " << r;
      }
  }
}

TEST(Pictures, EachPuzzlePictureHoldsItsSpriteSheet) {
  for (int mode = 0; mode < 4; ++mode) {
    // A picture may be larger than its sheet, but not smaller in either direction.
    const Bitmap picture = LoadGamePicture(PuzzleRowOf(mode).pictureFile);
    EXPECT_GE(picture.width(), PuzzleRowOf(mode).sheet.width) << PuzzleRowOf(mode).pictureFile;
    EXPECT_GE(picture.height(), PuzzleRowOf(mode).sheet.height) << PuzzleRowOf(mode).pictureFile;
  }
}

constexpr int kScales[] = {1, 2};

TEST(Pictures, MasksAreBlackAndWhiteAndSpritesBlackAroundTheirShape) {
  // Each row is checked in the plain picture and in the one painted at twice the scale.
  for (int scale : kScales)
    for (const SpriteRow& row : Rows()) {
      const Bitmap sheet = LoadGamePicture(row.file, scale);
      const Rect mask = testing::DeviceRect(row.mask, scale);
      int opaque = 0;
      for (int y = 0; y < mask.h; ++y)
        for (int x = 0; x < mask.w; ++x) {
          const Pixel m = sheet.pixel(mask.x + x, mask.y + y);
          // A mask pixel may only be pure black or pure white.
          ASSERT_TRUE(m == 0 || m == 0xFFFFFF) << row.file << " at " << scale << ": mask at " << mask.x + x << ","
                                               << mask.y + y;
          // Black mask pixels are the shape. Where the mask is white, every sprite drawn through
          // it must be black at the same offset, so nothing of the sprite shows beside the shape.
          opaque += m == 0;
          if (m != 0xFFFFFF) continue;
          for (const Rect& part : row.sprites) {
            const Rect sprite = testing::DeviceRect(part, scale);
            ASSERT_EQ(sheet.pixel(sprite.x + x, sprite.y + y), 0u)
                << row.file << " at " << scale << ": sprite at " << sprite.x << "," << sprite.y;
          }
        }
      // More than half of the mask must be black: for a 40 by 40 mask, over 800 pixels.
      EXPECT_GT(opaque, mask.w * mask.h / 2) << row.file << " at " << scale << ": the shape fills its square";
    }
}

// The finer mask is the same shape with a finer edge: inside the plain
// mask's shape, and outside it, the two agree on every device pixel; they
// may differ only on the pixels of the plain outline.
TEST(Pictures, TheFinerMasksCoverWhatThePlainMasksCover) {
  for (const SpriteRow& row : Rows()) {
    // The mask is read at its plain place, and at twice its coordinates in the finer picture.
    const Bitmap plain = LoadGamePicture(row.file, 1), fine = LoadGamePicture(row.file, 2);
    const Rect m = row.mask;
    int outline = 0, agreeing = 0;
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x) {
        const Pixel here = plain.pixel(m.x + x, m.y + y);
        // Around the mask's square lies nothing: white.
        bool edge = false;
        // A pixel is on the outline when any of its eight neighbours differs from it; neighbours
        // beyond the square count as white.
        for (int ny = y - 1; ny <= y + 1; ++ny)
          for (int nx = x - 1; nx <= x + 1; ++nx) {
            const bool inside = nx >= 0 && ny >= 0 && nx < m.w && ny < m.h;
            edge = edge || (inside ? plain.pixel(m.x + nx, m.y + ny) : 0xFFFFFFu) != here;
          }
        // Counts how many of the four fine pixels covering this plain pixel have its colour.
        int same = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) same += fine.pixel(2 * (m.x + x) + dx, 2 * (m.y + y) + dy) == here;
        if (edge) {
          ++outline;
          // On the outline, one matching fine pixel is enough.
          agreeing += same > 0;
          continue;
        }
        ASSERT_EQ(same, 4) << row.file << ": the finer mask differs inside or outside the shape at " << m.x + x << ","
                           << m.y + y;
      }
    // More than three quarters of the outline pixels must agree: with 100 outline pixels, at least
    // 76.
    EXPECT_GT(agreeing, outline * 3 / 4) << row.file << ": the outlines lie in the same places";
  }
}

TEST(Pictures, GripplePlatesAreBlackUnderThePieces) {
  for (int scale : kScales) {
    const Bitmap b1 = LoadGamePicture("b1.bmp", scale);
    for (int p = 1; p <= 5; ++p) {
      const BoardPoint c = GrippleRotorCentre(p);
      int black = 0;
      // A 110 by 110 square around each rotor centre, in device pixels at this scale.
      for (int y = (c.y - 55) * scale; y < (c.y + 55) * scale; ++y)
        for (int x = (c.x - 55) * scale; x < (c.x + 55) * scale; ++x) black += b1.pixel(x, y) == 0;
      // More than nine tenths of it must be black: above 10890 of 12100 pixels at scale 1.
      EXPECT_GT(black, 110 * 110 * scale * scale * 9 / 10) << "plate " << p << " at " << scale;
    }
  }
}

TEST(Pictures, HexagonDiscMaskShowsTheDiscAndHidesItsCorners) {
  for (int scale : kScales) {
    const Bitmap b2 = LoadGamePicture("b2.bmp", scale);
    const Rect mask = testing::DeviceRect(hexagon_sheet::kDiscMask, scale);
    for (int y = 0; y < mask.h; ++y)
      for (int x = 0; x < mask.w; ++x) {
        const Pixel m = b2.pixel(mask.x + x, mask.y + y);
        ASSERT_TRUE(m == 0 || m == 0xFFFFFF) << "at " << scale;
      }
    // The centre shows the disc, and two opposite corners hide it.
    EXPECT_EQ(b2.pixel(mask.x + mask.w / 2, mask.y + mask.h / 2), 0xFFFFFFu);
    EXPECT_EQ(b2.pixel(mask.x, mask.y), 0u);
    EXPECT_EQ(b2.pixel(mask.x + mask.w - 1, mask.y + mask.h - 1), 0u);
  }
}

// How many of the 2 x 2 squares of a painting hold more than one colour: a
// copy of the plain picture with each pixel doubled has none.
double MixedSquares(const Bitmap& fine) {
  long long mixed = 0;
  // Rows and columns go in steps of two, so an odd last row or column is left out.
  for (int y = 0; y + 1 < fine.height(); y += 2)
    for (int x = 0; x + 1 < fine.width(); x += 2) {
      const Pixel p = fine.pixel(x, y);
      mixed += fine.pixel(x + 1, y) != p || fine.pixel(x, y + 1) != p || fine.pixel(x + 1, y + 1) != p;
    }
  // The count is divided by the number of whole 2 by 2 squares.
  return static_cast<double>(mixed) / (fine.width() / 2 * (fine.height() / 2));
}

// Every picture is painted at scale 2 from the same drawing: twice the size,
// every part of the sheet at twice its place, brought down the same
// picture, and finer than the plain one blown up.
TEST(Pictures, EveryPictureIsPaintedAgainAtTwiceItsScale) {
  for (int mode = 0; mode < 4; ++mode) {
    const std::string file = PuzzleRowOf(mode).pictureFile;
    const Bitmap plain = LoadGamePicture(file, 1), fine = LoadGamePicture(file, 2);
    EXPECT_EQ(fine.width(), 2 * plain.width()) << file;
    EXPECT_EQ(fine.height(), 2 * plain.height()) << file;
    std::string why;
    EXPECT_TRUE(PaintsTheSamePicture(fine, plain, why)) << file << ": " << why;
    // More than three tenths of the fine picture's 2 by 2 squares must hold more than one colour.
    EXPECT_GT(MixedSquares(fine), 0.3) << file << " is the plain picture blown up";
    for (const Rect& part : SheetParts(mode)) {
      // Each part at its doubled place is the same part: close to the plain one on average.
      long long difference = 0;
      for (int y = 0; y < part.h; ++y)
        for (int x = 0; x < part.w; ++x)
          for (int shift : {0, 8, 16}) {
            int square = 0;
            // Sums the channel over the four fine pixels covering this plain pixel; d % 2 and d /
            // 2 step through the offsets 0,0 1,0 0,1 1,1.
            for (int d = 0; d < 4; ++d) square += fine.pixel(2 * (part.x + x) + d % 2, 2 * (part.y + y) + d / 2) >> shift & 0xFF;
            // The sum is divided rounding down: fine values 100, 104, 96 and 101 give 401 / 4 =
            // 100, which against a plain 110 is a difference of 10.
            difference += std::abs(square / 4 - static_cast<int>(plain.pixel(part.x + x, part.y + y) >> shift & 0xFF));
          }
      // The mean difference over the three channels of every pixel in the part must stay below 12.
      EXPECT_LT(difference / (3.0 * part.w * part.h), 12.0) << file << " part at " << part.x << "," << part.y;
    }
  }
  for (const char* name : {"digits", "dialog", "toolbar", "splash"}) {
    // At scale 2, each embedded bitmap must report that scale and have the plain bitmap's size as
    // its logical size, and its QImage must carry a device pixel ratio of 2.
    const Bitmap plain = EmbeddedBitmap(name, 1), fine = EmbeddedBitmap(name, 2);
    EXPECT_EQ(fine.scale(), 2) << name;
    EXPECT_EQ(fine.logicalWidth(), plain.width()) << name;
    EXPECT_EQ(fine.logicalHeight(), plain.height()) << name;
    std::string why;
    EXPECT_TRUE(PaintsTheSamePicture(fine, plain, why)) << name << ": " << why;
    const QImage picture = EmbeddedPicture(name, 2);
    EXPECT_EQ(picture.devicePixelRatio(), 2.0) << name;
    EXPECT_EQ(picture.size(), QSize(fine.width(), fine.height())) << name;
  }
}

TEST(Pictures, WeddingHasADifferentTargetForEachVariant) {
  const Bitmap b4 = LoadGamePicture("b4.bmp");
  // The first four variants' targets, each pair once: six pairs, each differing in more than 50
  // pixels.
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      int differing = 0;
      const Rect first = wedding_sheet::Target(a + 1), second = wedding_sheet::Target(b + 1);
      for (int y = 0; y < first.h; ++y)
        for (int x = 0; x < first.w; ++x)
          differing += b4.pixel(first.x + x, first.y + y) != b4.pixel(second.x + x, second.y + y);
      EXPECT_GT(differing, 50) << a + 1 << " and " << b + 1;
    }
}

TEST(Pictures, TheWindowsOwnPicturesAreBuiltIn) {
  const QImage dialog = EmbeddedPicture("dialog");
  // The sizes the built-in pictures must have when they are asked for without a scale.
  EXPECT_EQ(dialog.size(), QSize(320, 200));
  EXPECT_EQ(EmbeddedPicture("digits").size(), QSize(121, 20));
  EXPECT_EQ(EmbeddedPicture("splash").size(), QSize(200, 150));
  EXPECT_EQ(EmbeddedPicture("toolbar").size(), QSize(500, 33));
  EXPECT_FALSE(GameIconPixmap(32, 1).isNull());
}

// A glyph painted at twice the scale is the same drawing, only finer: shrunk
// back to its own size it matches the plain painting closely.
TEST(Pictures, EveryGlyphIsPaintedForEachScale) {
  for (const char* glyph : {"mix", "option", "pause", "sound", "music", "highscore", "exit", "gripple", "hexagon",
                            "oktopus", "wedding", "tongue", "help", "info", "blivo", "door", "smile", "cross", "tick",
                            "lips", "flags-english", "flags-german", "logo"}) {
    // An empty size marks an unknown glyph, which would leave the rest of the test checking
    // nothing.
    const QSize base = GlyphSize(glyph);
    ASSERT_FALSE(base.isEmpty()) << glyph;
    const QImage plain = GlyphPixmap(glyph, 1).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int scale : {2, 3, 4}) {
      const QImage fine = GlyphPixmap(glyph, scale).toImage();
      EXPECT_EQ(fine.size(), base * scale) << glyph << " at " << scale;
      // The fine glyph is shrunk smoothly back to the base size and compared pixel by pixel, on
      // alpha, red and green only.
      const QImage back = fine.scaled(base, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
      long difference = 0;
      for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x) {
          const QRgb a = plain.pixel(x, y), b = back.pixel(x, y);
          difference += std::abs(qAlpha(a) - qAlpha(b)) + std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b));
        }
      // The mean per pixel, divided as integers, must stay under 40.
      EXPECT_LT(difference / (base.width() * base.height()), 40) << glyph << " at " << scale << " is another drawing";
    }
  }
}

// A glyph in the program's own layout: header, then little-endian pixels.
QByteArray GlyphBytes(quint32 width, quint32 height, quint32 reserved, const std::vector<quint32>& pixels) {
  // The header is the four bytes "BGLY" and three 32-bit words, 16 bytes in all. Each word is
  // written lowest byte first, so width 3 becomes 03 00 00 00.
  QByteArray bytes("BGLY", 4);
  for (quint32 v : {width, height, reserved})
    for (int i = 0; i < 4; ++i) bytes.append(char(v >> 8 * i & 0xFF));
  for (quint32 v : pixels)
    for (int i = 0; i < 4; ++i) bytes.append(char(v >> 8 * i & 0xFF));
  return bytes;
}

TEST(Pictures, AGlyphIsReadPixelForPixelAndAnythingElseIsTurnedAway) {
  // Six pixels for a 3 by 2 glyph, with alpha values ranging from full to none.
  const std::vector<quint32> pixels = {0xFF102030, 0x80402010, 0x00000000, 0xFFFFFFFF, 0x7F7F0000, 0x01010101};
  const QImage glyph = DecodeGlyph(GlyphBytes(3, 2, 0, pixels));
  ASSERT_EQ(glyph.size(), QSize(3, 2));
  EXPECT_EQ(glyph.format(), QImage::Format_ARGB32_Premultiplied);
  // Each pixel must read back from its scan line exactly as it was written, row by row.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(reinterpret_cast<const QRgb*>(glyph.constScanLine(y))[x], pixels[y * 3 + x]) << x << "," << y;

  // The valid glyph is 40 bytes: the 16-byte header and six pixels of 4 bytes each. Each bad case
  // below cuts, lengthens or alters it, and must decode to a null image.
  const QByteArray good = GlyphBytes(3, 2, 0, pixels);
  const struct {
    const char* what;
    QByteArray bytes;
  } bad[] = {
      {"nothing", QByteArray()},
      {"only the header", good.left(16)},
      {"one byte short", good.chopped(1)},
      {"one byte more", good + '\0'},
      {"another kind", "PNGX" + good.mid(4)},
      {"no width", GlyphBytes(0, 2, 0, {})},
      {"no height", GlyphBytes(3, 0, 0, {})},
      {"a side larger than any glyph", GlyphBytes(70000, 1, 0, std::vector<quint32>(70000))},
      {"a size whose pixels overflow", GlyphBytes(0xFFFFFFFF, 0xFFFFFFFF, 0, pixels)},
      {"a reserved word set", GlyphBytes(3, 2, 1, pixels)},
  };
  for (const auto& c : bad) EXPECT_TRUE(DecodeGlyph(c.bytes).isNull()) << c.what;
}

std::vector<unsigned char> ReadAll(const std::string& path) {
  QFile file(QString::fromStdString(path));
  // A file that cannot be opened reads as empty, which then fails the size checks of the test that
  // uses it.
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

unsigned Little(const std::vector<unsigned char>& b, std::size_t at, int size) {
  unsigned v = 0;
  // Builds the value from its highest byte down: bytes 0x22 then 0x56 give 0x5622, which is 22050.
  for (int i = size - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

TEST(Sounds, FiveEightBitMonoWavesOfTheirRatesAndLengths) {
  struct Case {
    const char* name;
    unsigned rate;
    double seconds;
  } cases[] = {{"solved", 22050, 2.3}, {"hexagon", 22050, 0.6}, {"oktopus", 11025, 0.5},
               {"gripple", 11025, 0.4}, {"wedding", 11025, 0.3}};
  for (const Case& c : cases) {
    const QByteArray bytes = EmbeddedSound(c.name);
    const std::vector<unsigned char> wave(bytes.begin(), bytes.end());
    // A plain WAV header of 44 bytes comes before the samples.
    ASSERT_GT(wave.size(), 44u) << c.name;
    EXPECT_EQ(std::string(wave.begin(), wave.begin() + 4), "RIFF");
    // Offsets 20, 22, 24 and 34 of the header hold the format, the channel count, the sample rate
    // and the bits per sample.
    EXPECT_EQ(Little(wave, 20, 2), 1u) << "PCM";
    EXPECT_EQ(Little(wave, 22, 2), 1u) << "mono";
    EXPECT_EQ(Little(wave, 24, 4), c.rate);
    EXPECT_EQ(Little(wave, 34, 2), 8u);
    // The data size at offset 40 must reach exactly to the end of the file. With one-byte samples
    // it is also the sample count: 2.3 seconds at 22050 Hz is about 50715.
    const unsigned samples = Little(wave, 40, 4);
    EXPECT_EQ(samples + 44, wave.size());
    EXPECT_NEAR(samples / static_cast<double>(c.rate), c.seconds, 0.01) << c.name;
    int loud = 0;
    // Eight-bit samples are unsigned, with silence at 128; a sample counts as loud when it lies
    // more than 20 from that.
    for (std::size_t i = 44; i < wave.size(); ++i) loud += std::abs(wave[i] - 128) > 20;
    EXPECT_GT(loud, 100) << c.name << " is heard";
  }
}

TEST(Music, TunesAreMidiFilesWithNotes) {
  for (const char* name : {"turnix1.mid", "turnix2.mid", "turnix3.mid"}) {
    const auto midi = ReadAll(GameFile(name));
    ASSERT_GT(midi.size(), 22u) << name;
    // The MThd chunk takes 14 bytes, so a single MTrk chunk must follow it at 14, with its
    // big-endian length at bytes 18 to 21 filling the rest of the file.
    EXPECT_EQ(std::string(midi.begin(), midi.begin() + 4), "MThd");
    EXPECT_EQ(std::string(midi.begin() + 14, midi.begin() + 18), "MTrk");
    const unsigned length = midi[18] << 24 | midi[19] << 16 | midi[20] << 8 | midi[21];
    EXPECT_EQ(length + 22, midi.size());
    int noteOns = 0;
    // Counts note-on status bytes followed two bytes later by a nonzero velocity; the scan looks
    // at every byte, not only at event boundaries.
    for (std::size_t i = 22; i + 2 < midi.size(); ++i) noteOns += (midi[i] & 0xF0) == 0x90 && midi[i + 2] > 0;
    EXPECT_GT(noteOns, 200) << name;
    // The track must end with the end-of-track meta event, FF 2F.
    EXPECT_EQ(midi[midi.size() - 3], 0xFF);
    EXPECT_EQ(midi[midi.size() - 2], 0x2F);
  }
}

}  // namespace
}  // namespace blivo
