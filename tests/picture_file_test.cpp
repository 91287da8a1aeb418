// Picture files: the game's own, and cut, broken or odd ones that must be
// turned away whole, with the cause named.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "pictures/board_picture.h"
#include "pictures/display_scale.h"
#include "pictures/picture_ahead.h"
#include "pictures/picture_file.h"
#include "puzzle_fixture.h"

namespace blivo {
namespace {

using testing::GameFile;

// Appends the low 16 bits of v little-endian, low byte first, as BMP fields are stored; 0x1234
// gives the bytes 0x34 then 0x12, and any higher bits are dropped.
void Put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
// Appends v as four little-endian bytes by writing its low half before its high half; 40 becomes
// 28 00 00 00.
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A BMP file put together field by field.
struct BmpFile {
  // The info header's size. Bytes writes the 12-byte core layout only for 12; for any other value
  // it writes the 40-byte fields and pads with zeros or cuts to this size, so 52 leaves twelve
  // zero bytes after them.
  std::uint32_t header = 40;
  // Signed as in the file: a negative height stores the rows top down, and negative values go into
  // the fields as their two's complement bits.
  std::int32_t width = 2, height = 2;
  // Compression 0 is plain rows, 1 and 2 run-length data for 8 and 4 bits, and 3 bit fields read
  // from masks; coloursUsed goes into the header as it is, whatever the palette holds.
  std::uint32_t planes = 1, bits = 24, compression = 0, coloursUsed = 0;
  // Each entry is written blue, green, red, with a fourth zero byte except under the 12-byte
  // header.
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  // Raw bytes put between the info header and the colour table, such as the three 32-bit masks of
  // bit fields.
  std::string masks;                   // after a 40-byte header
  std::string pixels;
  // A value at or above zero is written as the pixel offset as it stands; the pixels are moved
  // only when it lies past the headers, so an offset inside them points into header bytes.
  long long pixelsAt = -1;  // -1: right after the colour table

  // The info block is built first because the 14-byte file header in front of it needs its size:
  // "BM", the file size, a zero reserved word, then the pixel offset.
  std::string Bytes() const {
    std::string info;
    Put32(info, header);
    // The oldest header keeps width and height in 16 bits each and has no compression or colour
    // count fields.
    if (header == 12) {
      Put16(info, static_cast<std::uint32_t>(width)), Put16(info, static_cast<std::uint32_t>(height));
      Put16(info, planes), Put16(info, bits);
    } else {
      // The 40-byte layout: width, height, planes, bits, compression, the pixel data's size, two
      // resolutions of 2835 pixels a metre, colours used, and zero important colours.
      Put32(info, static_cast<std::uint32_t>(width)), Put32(info, static_cast<std::uint32_t>(height));
      Put16(info, planes), Put16(info, bits);
      Put32(info, compression), Put32(info, static_cast<std::uint32_t>(pixels.size()));
      Put32(info, 2835), Put32(info, 2835), Put32(info, coloursUsed), Put32(info, 0);
      info.resize(header, '\0');
    }
    info += masks;
    for (const std::uint32_t c : palette) {
      info += static_cast<char>(c & 0xFF), info += static_cast<char>((c >> 8) & 0xFF);
      info += static_cast<char>((c >> 16) & 0xFF);
      if (header != 12) info += '\0';
    }
    // By default the pixels start right after the colour table: 14 bytes of file header plus the
    // info block, 54 for Plain24.
    const std::uint32_t at = pixelsAt >= 0 ? static_cast<std::uint32_t>(pixelsAt) : 14 + info.size();
    std::string out = "BM";
    Put32(out, 14 + info.size() + pixels.size());
    Put32(out, 0);
    Put32(out, at);
    out += info;
    // Zeros fill the gap up to an offset beyond the headers, as "rows far from the headers" needs;
    // a smaller offset cuts nothing away.
    if (out.size() < at) out.resize(at, '\0');
    return out + pixels;
  }
};

// 2 x 2, 24 bits: rows bottom up, each padded to four bytes.
BmpFile Plain24() {
  // Bottom row first, each pixel blue, green, red: red then green, two bytes of padding; above it
  // blue then white. Six bytes of pixels round up to the eight a row takes.
  BmpFile b;
  b.pixels = std::string("\x00\x00\xFF" "\x00\xFF\x00" "\0\0", 8) + std::string("\xFF\x00\x00" "\xFF\xFF\xFF" "\0\0", 8);
  return b;
}

// A file's bytes whole; a file that will not open fails the test and gives an empty string.
std::string ReadAll(const std::string& path) {
  QFile f(QString::fromStdString(path));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
  return f.readAll().toStdString();
}

TEST(PictureFiles, TheGamesOwnPicturesLoad) {
  for (const char* name : {"b1.bmp", "b2.bmp", "b3.bmp", "b4.bmp"}) {
    Bitmap picture;
    std::string error;
    EXPECT_TRUE(LoadPicture(GameFile(name), picture, error)) << error;
    EXPECT_FALSE(picture.empty()) << name;
  }
}

// The game's own pictures take the short way, straight into the bitmap's rows:
// pixel for pixel what the toolkit's general reader makes of them.
TEST(PictureFiles, PlainBitmapsReadStraightMatchTheToolkitsReading) {
  // Qt's reading is turned into RGB32 and its alpha masked off with 0xFFFFFF, because the bitmap's
  // pixels are compared as bare 0xRRGGBB; counting the differing pixels reports each picture once
  // rather than per pixel.
  for (const char* name : {"b1.bmp", "b2.bmp", "b3.bmp", "b4.bmp"}) {
    Bitmap picture;
    std::string error;
    ASSERT_TRUE(LoadPicture(GameFile(name), picture, error)) << error;
    const QImage toolkit = QImage(QString::fromStdString(GameFile(name))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(QSize(picture.width(), picture.height()), toolkit.size()) << name;
    int differing = 0;
    for (int y = 0; y < toolkit.height(); ++y)
      for (int x = 0; x < toolkit.width(); ++x) differing += picture.pixel(x, y) != (toolkit.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0) << name;
  }
}

// A picture of width x height in 24 bits whose every pixel differs from its
// neighbours, so a row read from the wrong place shows.
BmpFile Striped24(std::int32_t width, std::int32_t height) {
  BmpFile b;
  b.width = width, b.height = height;
  // Rows of three bytes a pixel rounded up to a multiple of four: a width of 5 gives 15 bytes,
  // padded to 16.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  // A negative height stores the same number of rows top down, so the count is its size.
  const std::int32_t rows = height < 0 ? -height : height;
  for (std::int32_t r = 0; r < rows; ++r) {
    std::string row;
    for (std::int32_t x = 0; x < width; ++x)
      row += static_cast<char>(x * 7 + r), row += static_cast<char>(r * 13 + x / 256), row += static_cast<char>(x ^ r);
    row.resize(rowBytes, '\0');
    b.pixels += row;
  }
  return b;
}

// A file on disk is read in parts: its headers, then its rows straight into
// the bitmap, or the whole file for any other kind. Either way it comes out as
// its bytes decode in memory: the same pixels, or the same cause for turning it away.
TEST(PictureFiles, AFileReadInPartsIsWhatItsBytesAre) {
  BmpFile topDown = Striped24(5, -3);
  BmpFile farRows = Striped24(3, 2);
  // Zeros fill the file from the headers up to byte 6000, where the rows begin.
  farRows.pixelsAt = 6000;  // beyond the first part read for the headers
  BmpFile eightBits;
  // Two colours listed and three one-byte indices a row, each row padded from three bytes to four.
  eightBits.bits = 8, eightBits.width = 3, eightBits.height = 2, eightBits.palette = {0x102030, 0xA0B0C0};
  eightBits.pixels = std::string("\x00\x01\x00\x00\x01\x00\x01\x00", 8);
  // A row of 2001 pixels takes 6004 bytes and one of 7001 takes 21004.
  const std::string wide = Striped24(2001, 9).Bytes();     // a few rows to a read, the last read short
  const std::string wider = Striped24(7001, 3).Bytes();    // a row longer than a read
  const std::string board = ReadAll(GameFile("b1.bmp"));
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"padded rows, bottom up", Striped24(3, 4).Bytes()},
      {"rows top down", topDown.Bytes()},
      {"rows far from the headers", farRows.Bytes()},
      {"several rows to a read", wide},
      {"several rows to a read, the last row cut", wide.substr(0, wide.size() - 100)},
      {"a row longer than a read", wider},
      {"a board picture", board},
      {"a board picture cut in its rows", board.substr(0, board.size() / 3)},
      {"a board picture cut in its headers", board.substr(0, 40)},
      {"a board picture with bytes after it", board + "more"},
      {"eight bits with a colour table", eightBits.Bytes()},
      {"not a picture", std::string(5000, 'x')},
      {"empty", ""},
  };
  // Every case writes over the same path, truncating it, and the inner block closes the file so
  // its bytes are on disk before LoadPicture opens it.
  QTemporaryDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.filePath("p.bmp").toStdString();
    {
      QFile file(QString::fromStdString(path));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(file.write(c.bytes.data(), static_cast<qint64>(c.bytes.size())), static_cast<qint64>(c.bytes.size()));
    }
    // Both bitmaps start alike as one pixel of 0x445566, so a reading that fails and leaves its
    // bitmap as it was still compares equal.
    Bitmap fromFile(1, 1, 0x445566), fromBytes(1, 1, 0x445566);
    std::string fileError, bytesError;
    const bool read = LoadPicture(path, fromFile, fileError);
    // The path doubles as the name DecodePicture puts in its errors, so the two causes can match
    // word for word.
    ASSERT_EQ(read, DecodePicture(c.bytes, path, fromBytes, bytesError)) << c.what << ": " << fileError;
    EXPECT_EQ(fileError, bytesError) << c.what;
    ASSERT_EQ(fromFile.width(), fromBytes.width()) << c.what;
    ASSERT_EQ(fromFile.height(), fromBytes.height()) << c.what;
    for (int y = 0; y < fromFile.height(); ++y)
      ASSERT_TRUE(std::equal(fromFile.scanLine(y), fromFile.scanLine(y) + fromFile.width(), fromBytes.scanLine(y)))
          << c.what << ", row " << y;
  }
}

TEST(PictureFiles, APictureCutShortIsTurnedAwayWithTheCause) {
  const std::string whole = ReadAll(GameFile("b1.bmp"));
  Bitmap picture(3, 3, 0x123456);
  std::string error;
  // Half the file, all but its last byte, 60, 20 and 1 byte must each be refused with an error
  // that begins with the name given.
  for (const std::size_t keep : {whole.size() / 2, whole.size() - 1, std::size_t(60), std::size_t(20), std::size_t(1)}) {
    EXPECT_FALSE(DecodePicture(std::string_view(whole).substr(0, keep), "b1.bmp", picture, error)) << keep;
    EXPECT_EQ(error.rfind("b1.bmp: ", 0), 0u) << error;
  }
  // The error left here is from the last try, a single byte, too short to be taken for a BMP at
  // all.
  EXPECT_NE(error.find("not a BMP"), std::string::npos) << error;
  ASSERT_FALSE(DecodePicture(std::string_view(whole).substr(0, whole.size() / 2), "b1.bmp", picture, error));
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
  EXPECT_EQ(picture.width(), 3) << "a picture that fails leaves the bitmap as it was";
  EXPECT_EQ(picture.pixel(1, 1), 0x123456u);
  // Bytes after the pixels do not make a picture fail.
  EXPECT_TRUE(DecodePicture(whole + "trailing bytes", "b1.bmp", picture, error)) << error;
}

TEST(PictureFiles, PlainBitmapsOfEveryDepthDecodeToTheirColours) {
  BmpFile mono;
  mono.bits = 1, mono.palette = {0x000000, 0xFFFFFF};
  // One bit a pixel with the first pixel in the top bit: 0x40 is 0 then 1, black then white; 0x80
  // is 1 then 0. Each row is padded to four bytes.
  mono.pixels = std::string("\x40\0\0\0" "\x80\0\0\0", 8);  // bottom row: 0 1, top row: 1 0
  BmpFile four;
  four.bits = 4, four.palette = {0, 0xFF0000, 0x00FF00, 0x0000FF}, four.coloursUsed = 4;
  // Two pixels a byte, high nibble first: the bottom row is colours 1 and 2, red and green, the
  // top 3 and 0, blue and black.
  four.pixels = std::string("\x12\0\0\0" "\x30\0\0\0", 8);
  BmpFile eight;
  eight.bits = 8, eight.palette = {0, 0xFF0000, 0x00FF00, 0x0000FF}, eight.coloursUsed = 4;
  eight.pixels = std::string("\x01\x02\0\0" "\x03\x00\0\0", 8);
  BmpFile fields;
  fields.bits = 32, fields.compression = 3;
  // Masks for red, green and blue in their usual places, so the pixel 0x00FF0000, stored 00 00 FF
  // 00, is red.
  Put32(fields.masks, 0x00FF0000), Put32(fields.masks, 0x0000FF00), Put32(fields.masks, 0x000000FF);
  fields.pixels = std::string("\x00\x00\xFF\x00" "\x00\xFF\x00\x00" "\xFF\x00\x00\x00" "\xFF\xFF\xFF\x00", 16);
  BmpFile core = Plain24();
  core.header = 12;
  BmpFile topDown = Plain24();
  // With the height negated, the first stored row, red and green, becomes the top one and blue and
  // white move to the bottom.
  topDown.height = -2;  // the same rows, stored top down
  const struct {
    const char* what;
    BmpFile file;
    Pixel topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {"1 bit", mono, 0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF},
      {"4 bits", four, 0x0000FF, 0x000000, 0xFF0000, 0x00FF00},
      {"8 bits", eight, 0x0000FF, 0x000000, 0xFF0000, 0x00FF00},
      {"32 bits in bit fields", fields, 0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00},
      {"24 bits", Plain24(), 0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00},
      {"24 bits, the oldest header", core, 0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00},
      {"24 bits top down", topDown, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    Bitmap picture;
    std::string error;
    ASSERT_TRUE(DecodePicture(c.file.Bytes(), c.what, picture, error)) << error;
    EXPECT_EQ(picture.pixel(0, 0), c.topLeft) << c.what;
    EXPECT_EQ(picture.pixel(1, 0), c.topRight) << c.what;
    EXPECT_EQ(picture.pixel(0, 1), c.bottomLeft) << c.what;
    EXPECT_EQ(picture.pixel(1, 1), c.bottomRight) << c.what;
  }
}

TEST(PictureFiles, RunLengthDataMustReachItsEndInsideTheFile) {
  BmpFile rle;
  rle.width = 4, rle.height = 2, rle.bits = 8, rle.compression = 1, rle.coloursUsed = 4;
  rle.palette = {0, 0xFF0000, 0x00FF00, 0x0000FF};
  // Bottom row: four times colour 1; top row: 2 3 2 3 as they are; end of bitmap.
  const std::string bottom("\x04\x01\x00\x00", 4), top("\x00\x04\x02\x03\x02\x03", 6);
  // 00 01 ends the bitmap; 00 00 ends a row.
  const std::string end("\x00\x01", 2), endOfRow("\x00\x00", 2);
  const struct {
    const char* what;
    std::string stream;
    bool whole;
  } cases[] = {
      {"ended by its mark", bottom + top + end, true},
      {"ended with its last row", bottom + top + endOfRow, true},
      {"a jump past the last row", bottom + std::string("\x00\x02\x00\x05", 4), true},
      {"without its end", bottom + top, false},
      {"cut inside a run as it is", bottom + top.substr(0, 4), false},
      {"cut inside a jump", bottom + std::string("\x00\x02\x01", 3), false},
      {"only half a pair", std::string("\x04", 1), false},
  };
  for (const auto& c : cases) {
    rle.pixels = c.stream;
    Bitmap picture;
    std::string error;
    EXPECT_EQ(DecodePicture(rle.Bytes(), "rle", picture, error), c.whole) << c.what << ": " << error;
    if (!c.whole) {
      EXPECT_NE(error.find("run-length pixel data is cut short"), std::string::npos) << error;
    }
  }
  rle.pixels = bottom + top + end;
  Bitmap picture;
  std::string error;
  ASSERT_TRUE(DecodePicture(rle.Bytes(), "rle", picture, error)) << error;
  // The bottom row, y 1 as the picture is read, is four reds; the top row begins green, blue.
  EXPECT_EQ(picture.pixel(0, 1), 0xFF0000u);
  EXPECT_EQ(picture.pixel(3, 1), 0xFF0000u);
  EXPECT_EQ(picture.pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(picture.pixel(1, 0), 0x0000FFu);

  BmpFile four = rle;
  four.bits = 4, four.compression = 2;
  // 04 12 is four pixels alternating colours 1 and 2; after the end of row, 00 04 gives four
  // nibbles as they are, 3 1 2 3, so the top row starts and ends blue.
  four.pixels = std::string("\x04\x12\x00\x00" "\x00\x04\x31\x23" "\x00\x01", 10);
  ASSERT_TRUE(DecodePicture(four.Bytes(), "rle4", picture, error)) << error;
  EXPECT_EQ(picture.pixel(0, 1), 0xFF0000u);
  EXPECT_EQ(picture.pixel(1, 1), 0x00FF00u);
  EXPECT_EQ(picture.pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(picture.pixel(3, 0), 0x0000FFu);
  // Seven bytes cut the run as it is after its first byte of nibbles.
  four.pixels.resize(7);
  EXPECT_FALSE(DecodePicture(four.Bytes(), "rle4", picture, error));
}

// A run may jump over pixels; they take the colour table's first colour
// rather than whatever the memory held before, every time alike.
TEST(PictureFiles, PixelsARunJumpsOverTakeTheFirstColour) {
  BmpFile eight;
  eight.width = 40, eight.height = 2, eight.bits = 8, eight.compression = 1, eight.coloursUsed = 3;
  eight.palette = {0x123456, 0xFF0000, 0x00FF00};
  // One pixel of colour 1, a jump 38 right and 1 up, one pixel of colour 2, the end.
  eight.pixels = std::string("\x01\x01" "\x00\x02\x26\x01" "\x01\x02" "\x00\x01", 10);
  BmpFile four = eight;
  four.bits = 4, four.compression = 2;
  // The same stream in four bits: a run of one takes its colour from the byte's high nibble, 1 and
  // then 2.
  four.pixels = std::string("\x01\x10" "\x00\x02\x26\x01" "\x01\x20" "\x00\x01", 10);
  for (const BmpFile& file : {eight, four}) {
    for (int round = 0; round < 20; ++round) {
      // Memory the picture may be given, left full of another colour's index.
      for (int n = 0; n < 8; ++n) std::make_unique<std::vector<char>>(64 + n * 16, '\x02').reset();
      Bitmap picture;
      std::string error;
      ASSERT_TRUE(DecodePicture(file.Bytes(), "rle", picture, error)) << error;
      EXPECT_EQ(picture.pixel(0, 1), 0xFF0000u) << file.bits;
      EXPECT_EQ(picture.pixel(39, 0), 0x00FF00u) << file.bits;
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 40; ++x)
          if (!(x == 0 && y == 1) && !(x == 39 && y == 0))
            ASSERT_EQ(picture.pixel(x, y), 0x123456u) << file.bits << " bits, pixel " << x << "," << y;
    }
  }
}

TEST(PictureFiles, BrokenHeadersAreTurnedAwayWithWhatIsWrong) {
  // Each case is Plain24 with one field changed, so a single fault stands behind each cause.
  const auto with = [](auto change) {
    BmpFile b = Plain24();
    change(b);
    return b.Bytes();
  };
  const struct {
    const char* what;
    std::string bytes;
    const char* cause;
  } cases[] = {
      {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0'), "not a BMP"},
      {"an empty file", "", "not a BMP"},
      {"a header of 52 bytes", with([](BmpFile& b) { b.header = 52; }), "no kind the game reads"},
      {"two planes", with([](BmpFile& b) { b.planes = 2; }), "plane(s)"},
      {"7 bits a pixel", with([](BmpFile& b) { b.bits = 7; }), "bits a pixel"},
      {"run-length with 24 bits", with([](BmpFile& b) { b.compression = 1; }), "compression"},
      {"JPEG inside", with([](BmpFile& b) { b.compression = 4; }), "compression"},
      {"no width", with([](BmpFile& b) { b.width = 0; }), "no size"},
      {"no height", with([](BmpFile& b) { b.height = 0; }), "no size"},
      {"a negative width", with([](BmpFile& b) { b.width = -2; }), "no size"},
      {"the smallest height there is", with([](BmpFile& b) { b.height = INT32_MIN; }), "no size"},
      {"huge", with([](BmpFile& b) { b.width = 100000, b.height = 100000; }), "no size"},
      {"run-length top down",
       with([](BmpFile& b) { b.bits = 8, b.compression = 1, b.height = -2, b.palette = {0}, b.coloursUsed = 1; }),
       "top down"},
      {"a thousand colours", with([](BmpFile& b) { b.bits = 8, b.coloursUsed = 1000; }), "colours"},
      {"the colour table cut", with([](BmpFile& b) { b.bits = 8, b.pixels.clear(); }).substr(0, 100), "colour table"},
      {"pixels said to start in the header", with([](BmpFile& b) { b.pixelsAt = 20; }), "said to start"},
      {"pixels said to start past the end", with([](BmpFile& b) { b.pixelsAt = 5000; }).substr(0, 70), "said to start"},
      {"a row short", with([](BmpFile& b) { b.pixels.resize(8); }), "cut short"},
  };
  for (const auto& c : cases) {
    Bitmap picture;
    std::string error;
    EXPECT_FALSE(DecodePicture(c.bytes, "p.bmp", picture, error)) << c.what;
    EXPECT_NE(error.find(c.cause), std::string::npos) << c.what << ": " << error;
  }
}

TEST(PictureFiles, WhatIsNoPlainFileIsTurnedAwayWithoutWaiting) {
  QTemporaryDir dir;
  const std::string fifo = dir.filePath("b1.bmp").toStdString();
  // Opening a FIFO for reading waits for a writer, so LoadPicture has to see it is no plain file
  // before it opens it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A directory under a picture's name must be refused as well; its cause is not checked here.
  ASSERT_TRUE(QDir(dir.path()).mkdir("b2.bmp"));
  Bitmap picture;
  std::string error;
  EXPECT_FALSE(LoadPicture(fifo, picture, error));
  EXPECT_EQ(error, fifo + ": it is not a plain file");
  EXPECT_FALSE(LoadPicture(dir.filePath("b2.bmp").toStdString(), picture, error));
  EXPECT_FALSE(LoadPicture(dir.filePath("b3.bmp").toStdString(), picture, error));
  EXPECT_EQ(error, dir.filePath("b3.bmp").toStdString() + ": no such file");
}

// The board's picture read ahead on a thread is the picture read at once; one
// asked for under another name is read then, and a failure keeps its cause.
TEST(PictureFiles, APictureReadAheadIsThePictureAskedFor) {
  Bitmap direct, other;
  std::string error;
  ASSERT_TRUE(LoadPicture(GameFile("b1.bmp"), direct, error)) << error;
  ASSERT_TRUE(LoadPicture(GameFile("b2.bmp"), other, error)) << error;
  const auto same = [](const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
      if (!std::equal(a.scanLine(y), a.scanLine(y) + a.width(), b.scanLine(y))) return false;
    return true;
  };

  PictureAhead ahead;
  std::string passedOver;
  // Start reads the path at the given scale on a thread; Take hands it over when path and scale
  // match what was started.
  ahead.Start(GameFile("b1.bmp"), 1);
  Bitmap taken;
  EXPECT_TRUE(ahead.Take(GameFile("b1.bmp"), 1, taken, error, passedOver)) << error;
  EXPECT_TRUE(same(taken, direct));

  ahead.Start(GameFile("b1.bmp"), 1);
  // Asked for another path than the one started, Take reads the one asked for.
  EXPECT_TRUE(ahead.Take(GameFile("b2.bmp"), 1, taken, error, passedOver)) << error;
  EXPECT_TRUE(same(taken, other));
  // Nothing started: read on the spot.
  EXPECT_TRUE(ahead.Take(GameFile("b1.bmp"), 1, taken, error, passedOver)) << error;
  EXPECT_TRUE(same(taken, direct));
  // Started for one scale, asked for another: read for the scale asked for.
  ahead.Start(GameFile("b1.bmp"), 1);
  EXPECT_TRUE(ahead.Take(GameFile("b1.bmp"), 2, taken, error, passedOver)) << error;
  EXPECT_EQ(taken.scale(), 2);
  // At scale 2 the picture taken is twice as wide as the plain reading.
  EXPECT_EQ(taken.width(), 2 * direct.width());

  QTemporaryDir dir;
  const std::string missing = dir.filePath("b3.bmp").toStdString();
  ahead.Start(missing, 2);
  EXPECT_FALSE(ahead.Take(missing, 2, taken, error, passedOver));
  EXPECT_EQ(error, missing + ": no such file");
  // Take keeps the scale from the previous successful reading, so an untouched bitmap shows here.
  EXPECT_EQ(taken.scale(), 2) << "a failed reading leaves the picture as it was";

  // A reading never taken is waited for when the reader goes.
  PictureAhead().Start(GameFile("b4.bmp"), 2);
}

TEST(DisplayScale, EachScreenShowsThePaintingThatFitsIt) {
  const struct {
    double ratio;
    int painted;
    bool smooth;
  } cases[] = {
      {1.0, 1, false}, {1.25, 2, true}, {1.5, 2, true}, {1.75, 2, true}, {2.0, 2, false},
      {2.5, 2, true},  {3.0, 2, true},  {4.0, 2, false}, {0.75, 1, true}, {1.0004, 1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaintedScaleFor(c.ratio), c.painted) << c.ratio;
    EXPECT_EQ(ShownSmoothly(c.painted, c.ratio), c.smooth) << c.ratio;
  }
  // A picture with no finer painting keeps its pixels on every screen.
  for (double ratio : {1.25, 1.5, 2.0, 2.5, 3.0}) EXPECT_FALSE(ShownSmoothly(1, ratio)) << ratio;
  // A ratio of zero or NaN falls back to the plain painting.
  EXPECT_EQ(PaintedScaleFor(0.0), 1);
  EXPECT_EQ(PaintedScaleFor(std::nan("")), 1);
  EXPECT_EQ(ScaledPictureName("/games/b1.bmp", 2), "/games/b1@2x.bmp");
  EXPECT_EQ(ScaledPictureName("/games/b1.bmp", 1), "/games/b1.bmp");
  // @2x goes before the file's extension only; the dot in the directory's name is left alone and a
  // name without an extension gets it at the end.
  EXPECT_EQ(ScaledPictureName("/my.games/b1", 2), "/my.games/b1@2x");
}

// A board's picture at scale 2 is its painting beside it, where that is a
// painting of the very picture; anything else there leaves the plain picture,
// with a word only where the file beside it is not one of ours.
TEST(BoardPictures, TheFinerPaintingIsTakenOnlyWhereItPaintsThePictureBesideIt) {
  QTemporaryDir dir;
  const auto put = [&](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  const auto read = [](const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // A real BMP of the same size with every colour inverted: a valid picture that paints something
  // else.
  const auto inverted = [](const std::string& path) {
    QImage image(QString::fromStdString(path));
    image.invertPixels();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
  };
  const QByteArray plain = read(GameFile("b1.bmp")), fine = read(GameFile("b1@2x.bmp"));
  struct Case {
    const char* what;
    // Each case also writes b1.bmp itself, the picture the game draws from.
    QByteArray b1, companion;  // an empty companion: none lies there
    int scale;                 // the scale asked for
    int shown;                 // the scale of the picture taken
    const char* word;          // in what is said, or "" for nothing said
  } cases[] = {
      {"a plain screen reads the plain picture", plain, fine, 1, 1, ""},
      {"the game's own painting", plain, fine, 2, 2, ""},
      {"a player's picture without a painting", plain, {}, 2, 1, ""},
      {"a painting cut short", plain, fine.left(fine.size() / 2), 2, 1, "b1@2x.bmp: it"},
      {"a painting that is no picture", plain, "not a picture", 2, 1, "b1@2x.bmp: it is not a BMP bitmap"},
      {"a painting of the wrong size", plain, plain, 2, 1, "not twice"},
      {"the player's own picture beside the game's painting", inverted(GameFile("b1.bmp")), fine, 2, 1,
       "another picture"},
      {"a painting of another picture", plain, inverted(GameFile("b1@2x.bmp")), 2, 1, "another picture"},
  };
  const std::string path = dir.filePath("b1.bmp").toStdString();
  for (const Case& c : cases) {
    // The painting is removed first so one left by an earlier case does not stand in for none.
    QFile::remove(dir.filePath("b1@2x.bmp"));
    put("b1.bmp", c.b1);
    if (!c.companion.isEmpty()) put("b1@2x.bmp", c.companion);
    Bitmap picture, expected;
    std::string error, said, ignored;
    // Every case reads successfully: any trouble with the painting falls back to the plain
    // picture, and what went wrong goes into said, not into error.
    ASSERT_TRUE(LoadBoardPicture(path, c.scale, picture, error, said)) << c.what << ": " << error;
    EXPECT_EQ(picture.scale(), c.shown) << c.what;
    // The expected bitmap is read from whichever file the case says was taken; an empty difference
    // means the picture is that file exactly.
    ASSERT_TRUE(LoadPicture(c.shown == 1 ? path : dir.filePath("b1@2x.bmp").toStdString(), expected, ignored));
    EXPECT_EQ(testing::Difference(picture, expected), Rect{}) << c.what << ": the picture is the file taken, whole";
    if (*c.word == 0) {
      EXPECT_EQ(said, "") << c.what;
    } else {
      EXPECT_NE(said.find(c.word), std::string::npos) << c.what << ": " << said;
      // Each word said also names the plain file the game falls back on.
      EXPECT_NE(said.find("the game draws from " + path), std::string::npos) << c.what << ": " << said;
    }
  }
  // Without the picture itself nothing is taken, whatever lies beside it.
  QFile::remove(dir.filePath("b1.bmp"));
  put("b1@2x.bmp", fine);
  Bitmap kept(3, 3);
  std::string error, said;
  // With only the painting present the reading fails, naming the plain picture's path as missing.
  EXPECT_FALSE(LoadBoardPicture(path, 2, kept, error, said));
  EXPECT_EQ(error, path + ": no such file");
  EXPECT_EQ(kept.width(), 3) << "a failed reading leaves the picture as it was";
}

}  // namespace
}  // namespace blivo
