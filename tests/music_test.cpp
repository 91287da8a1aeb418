// The music through the real synthesizer and the real sound library, heard in
// the file SDL's disk output writes (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE):
// a tune sounds, a pause is silent, a tune that ends starts again, switching on
// plays the next, a damaged file gives way, and without a sound font the game
// goes on in silence.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/music_rotation.h"
#include "pictures/embedded_assets.h"
#include "audio/music_player.h"
#include "audio/wave_player.h"
#include "midi_fixture.h"
#include "puzzle_fixture.h"

namespace blivo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::Midi;
using testing::TuneFile;

// What the output has written so far: the disk output's file, 16-bit samples.
class Output {
 public:
  Output() : path_(std::getenv("SDL_DISKAUDIOFILE") ? std::getenv("SDL_DISKAUDIOFILE") : "") {}
  bool ready() const { return !path_.empty(); }
  qint64 end() const { return QFile(QString::fromStdString(path_)).size(); }
  // The loudest sample written between two ends.
  int Loudest(qint64 from, qint64 to) const {
    QFile file(QString::fromStdString(path_));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from & ~qint64{3})) return -1;
    const QByteArray bytes = file.read(to - from);
    int loudest = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
      const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | bytes[i + 1] << 8);
      loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return loudest;
  }
  // Waits until the output has written a while of sound more: a slow machine
  // writes slower than the clock goes.
  qint64 After(std::chrono::milliseconds time) const {
    const qint64 until = end() + 44100 * 4 * time.count() / 1000;
    WaitForEnd(until);
    return until;
  }
  void WaitForEnd(qint64 until) const {
    for (int i = 0; i < 1000 && end() < until; ++i) std::this_thread::sleep_for(5ms);
  }
  // The loudest sample the output writes during the next while.
  int LoudestDuring(std::chrono::milliseconds time) const {
    const qint64 from = end();
    std::this_thread::sleep_for(time);
    return Loudest(from, end());
  }

 private:
  std::string path_;
};

// Clearly more than the dither of silence, clearly less than a note at velocity 100.
constexpr int kAudible = 300;

// Waits up to a few seconds for what ready says; false if it never came.
template <class Ready>
bool WaitFor(Ready ready, std::chrono::milliseconds most = 3000ms) {
  const auto until = Clock::now() + most;
  while (!ready())
    if (Clock::now() > until) return false;
    else std::this_thread::sleep_for(5ms);
  return true;
}

// Half a second of one note and a quarter second's rest: a short tune with an end.
std::string ShortTune(char key) {
  return Midi(std::string("\x00\xC0\x00\x00\x90", 5) + key + std::string("\x64\x83\x60\x80", 4) + key +
                  std::string("\x00", 1),
              240);
}

class Music : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(output.ready()) << "run with SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE set"; }
  Output output;
};

TEST_F(Music, AGameTuneSoundsInTheOutput) {
  MusicPlayer midi;
  ASSERT_TRUE(midi.open(testing::GameFile("turnix1.mid")));
  EXPECT_GT(output.LoudestDuring(300ms), -1) << "the output runs";
  const qint64 before = output.end();
  midi.play();
  ASSERT_TRUE(WaitFor([&] { return midi.firstSound().has_value(); })) << "the synthesizer rendered nothing";
  std::this_thread::sleep_for(1500ms);
  EXPECT_GT(output.Loudest(before, output.end()), kAudible) << "the tune is not heard";
  EXPECT_TRUE(midi.playing());
}

TEST_F(Music, APausedTuneIsSilentAndGoesOnWhenPlayedAgain) {
  MusicPlayer midi;
  ASSERT_TRUE(midi.open(testing::GameFile("turnix2.mid")));
  midi.play();
  ASSERT_TRUE(WaitFor([&] { return midi.firstSound().has_value(); }));
  EXPECT_GT(output.LoudestDuring(800ms), kAudible);
  midi.pause();
  EXPECT_FALSE(midi.playing());
  // What was handed to the output before the pause still sounds a moment.
  const qint64 paused = output.After(300ms);
  const qint64 later = output.After(500ms);
  EXPECT_EQ(output.Loudest(paused, later), 0) << "a paused tune is silent";
  midi.play();
  EXPECT_TRUE(midi.playing()) << "a paused file resumes";
  EXPECT_GT(output.LoudestDuring(800ms), kAudible) << "and is heard again";
}

// On the game's 200 ms ticks a tune that ends is heard again at once: the
// synthesizer and its font stay, only the tune starts over.
TEST_F(Music, ATuneThatEndsIsHeardAgainWithinATick) {
  QTemporaryDir dir;
  TuneFile(dir, ShortTune(0x3C));
  MusicRotation music;
  ASSERT_TRUE(music.Find(dir.path().toStdString()));
  music.Upkeep();
  ASSERT_TRUE(music.playing());
  Clock::time_point over{};
  ASSERT_TRUE(WaitFor([&] {
    if (music.playing()) return false;
    over = Clock::now();
    return true;
  }));
  music.Upkeep();
  ASSERT_TRUE(music.playing()) << "the tick that found the tune over started it again";
  const qint64 again = output.end();
  std::this_thread::sleep_for(400ms);
  EXPECT_GT(output.Loudest(again, output.end()), kAudible) << "the tune is heard again";
}

TEST_F(Music, SwitchingOnPlaysTheNextTune) {
  QTemporaryDir dir;
  TuneFile(dir, ShortTune(0x3C), "a.mid");
  TuneFile(dir, ShortTune(0x43), "b.mid");
  MusicRotation music;
  ASSERT_TRUE(music.Find(dir.path().toStdString()));
  music.Upkeep();
  EXPECT_EQ(music.current(), 0u);
  music.SwitchedOff();
  EXPECT_FALSE(music.playing());
  const qint64 on = output.end();
  music.SwitchedOn();
  EXPECT_EQ(music.current(), 1u);
  EXPECT_TRUE(music.playing());
  std::this_thread::sleep_for(400ms);
  EXPECT_GT(output.Loudest(on, output.end()), kAudible) << "the next tune is heard";
}

// A file that cannot be played is named on standard error and the next tune
// plays in its place, whatever order the folder lists them in.
TEST_F(Music, ADamagedFileGivesWayToTheNextTune) {
  const std::string good = ShortTune(0x40);
  struct Case {
    const char* what;
    std::string bytes;
    const char* said;
  } cases[] = {
      {"cut inside an event", good.substr(0, 26), "is a damaged MIDI file"},
      {"running status before any status", Midi(std::string("\x00\x3C\x64", 3), 10), "is a damaged MIDI file"},
      {"no MIDI at all", "RIFF....WAVEfmt ", "is not a MIDI file"},
      {"empty", "", "is not a MIDI file"},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    TuneFile(dir, good, "one.mid");
    TuneFile(dir, good, "two.mid");
    MusicRotation music;
    ASSERT_TRUE(music.Find(dir.path().toStdString()));
    ASSERT_EQ(music.files().size(), 2u);
    // The file listed first is the damaged one; tunes are read when they play.
    TuneFile(dir, c.bytes, QString::fromStdString(music.files()[0]).section('/', -1));
    ::testing::internal::CaptureStderr();
    music.Upkeep();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(music.files()[0] + " " + c.said), std::string::npos) << c.what << ": " << said;
    EXPECT_EQ(music.current(), 1u) << c.what;
    EXPECT_TRUE(music.playing()) << c.what;
    EXPECT_GT(output.LoudestDuring(400ms), kAudible) << c.what;
    ::testing::internal::CaptureStderr();
    for (int tick = 0; tick < 3; ++tick) music.Upkeep();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.what << ": said once, not on every tick";
  }
}

// Run with SDL_SOUNDFONTS naming a file that is not there.
TEST_F(Music, WithoutASoundFontTheMusicIsSilentAndTheSoundsPlay) {
  QTemporaryDir dir;
  TuneFile(dir, ShortTune(0x3C));
  MusicRotation music;
  ASSERT_TRUE(music.Find(dir.path().toStdString()));
  ::testing::internal::CaptureStderr();
  music.Upkeep();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(std::string("cannot read the sound font ") + std::getenv("SDL_SOUNDFONTS")), std::string::npos)
      << said;
  EXPECT_FALSE(music.opened());
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(output.LoudestDuring(300ms), 0);
  ::testing::internal::CaptureStderr();
  music.SwitchedOn();
  music.Upkeep();
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the missing font is said once";
  WavePlayer waves;
  waves.load({EmbeddedSound("gripple")});
  const qint64 before = output.end();
  waves.play(1);
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(output.Loudest(before, output.end()), kAudible) << "the sound effects play on";
}

}  // namespace
}  // namespace blivo
