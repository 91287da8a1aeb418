// Small standard MIDI files made in the test, and tune files written from them.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <string>

namespace blivo::testing {

// A standard MIDI file of one track at 480 ticks a quarter: events is the
// track's body without its end, end the ticks from the last event to the end.
inline std::string Midi(const std::string& events, std::uint32_t end, std::uint16_t division = 480) {
  std::string track = events;
  auto variable = [&](std::uint32_t v) {
    std::string bytes(1, static_cast<char>(v & 0x7F));
    while (v >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    track += bytes;
  };
  variable(end);
  track += std::string("\xFF\x2F\x00", 3);
  auto big = [](std::uint32_t v, int n) {
    std::string b;
    for (int i = n - 1; i >= 0; --i) b += static_cast<char>(v >> (8 * i));
    return b;
  };
  return "MThd" + big(6, 4) + big(0, 2) + big(1, 2) + big(division, 2) + "MTrk" + big(track.size(), 4) + track;
}

// Half a second of a note and half a second of rest at 120 quarters a minute: one second.
inline const std::string kOneSecond = Midi(std::string("\x00\x90\x3C\x64\x83\x60\x80\x3C\x00", 9), 480);

inline std::string TuneFile(const QTemporaryDir& dir, const std::string& bytes, const QString& name = "tune.mid") {
  QFile file(dir.filePath(name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return file.fileName().toStdString();
}

}  // namespace blivo::testing
