// Sound effects and music on SDL's dummy output: what plays, and what a
// missing file does.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <optional>
#include <thread>

#include "pictures/embedded_assets.h"
#include "app/music_rotation.h"
#include "audio/midi_length.h"
#include "audio/music_player.h"
#include "audio/wave_player.h"
#include "midi_fixture.h"
#include "puzzle_fixture.h"

namespace blivo {
namespace {

using testing::kOneSecond;
using testing::Midi;
using testing::TuneFile;

std::vector<QByteArray> Sounds() {
  std::vector<QByteArray> waves;
  for (const char* n : {"solved", "hexagon", "oktopus", "gripple", "wedding"}) waves.push_back(EmbeddedSound(n));
  return waves;
}

// playing() reports the number of the sound last started, not whether anything is still audible;
// numbers count from 1, so play(1) is the first name in Sounds().
TEST(WavePlayer, ANewSoundCutsOffTheOneStillPlaying) {
  WavePlayer waves;
  waves.load(Sounds());
  ASSERT_EQ(waves.loaded(), 5);
  EXPECT_EQ(waves.playing(), 0);
  waves.play(1);
  EXPECT_EQ(waves.playing(), 1);
  waves.play(4);
  EXPECT_EQ(waves.playing(), 4) << "the solved sound lasts 2.3 s, yet the turn's sound replaces it";
  waves.play(0);
  // Out-of-range numbers leave playing() unchanged, so it still reports 4 from the earlier call.
  waves.play(6);
  EXPECT_EQ(waves.playing(), 4) << "numbers outside 1..5 play nothing";
}

TEST(WavePlayer, ASoundThatCannotBeReadStaysSilent) {
  WavePlayer waves;
  // The length argument keeps the embedded zero bytes; without it QByteArray would stop at the
  // first NUL and hold only five bytes.
  waves.load({QByteArray("RIFF\x10\0\0\0WAVEjunk", 16), EmbeddedSound("gripple")});
  // Only the readable sound counts as loaded, yet it keeps its place: play(1) hits the unreadable
  // slot and stays at 0, while play(2) still reaches the second buffer.
  EXPECT_EQ(waves.loaded(), 1);
  waves.play(1);
  EXPECT_EQ(waves.playing(), 0);
  waves.play(2);
  EXPECT_EQ(waves.playing(), 2);
}

TEST(MusicPlayer, PlaysPausesResumesAndStartsAgain) {
  MusicPlayer midi;
  // open() must succeed before play() does anything; the final play() after close() checks that
  // closing drops the file.
  ASSERT_TRUE(midi.open(testing::GameFile("turnix2.mid")));
  EXPECT_FALSE(midi.playing());
  midi.play();
  EXPECT_TRUE(midi.playing());
  midi.pause();
  EXPECT_FALSE(midi.playing());
  midi.play();
  EXPECT_TRUE(midi.playing()) << "a paused file resumes";
  midi.stop();
  EXPECT_FALSE(midi.playing());
  midi.close();
  midi.play();
  EXPECT_FALSE(midi.playing()) << "nothing open, nothing plays";
}

TEST(MusicPlayer, ABrokenFileIsRefused) {
  QTemporaryDir dir;
  QFile broken(dir.filePath("broken.mid"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The text starts with the MIDI header tag but nothing after it is valid, so open() must judge
  // the content, not just the first bytes; play() after the refused open stays silent.
  broken.write("MThd this is not music");
  broken.close();
  MusicPlayer midi;
  EXPECT_FALSE(midi.open(broken.fileName().toStdString()));
  midi.play();
  EXPECT_FALSE(midi.playing());
}

TEST(MidiLength, TheTimeOfTheLastTracksEndWithEveryTempoChange) {
  using std::chrono::milliseconds;
  // what labels the failure message; length is std::nullopt where MidiLength must reject the
  // bytes.
  struct Case {
    const char* what;
    std::string file;
    std::optional<milliseconds> length;
  } cases[] = {
      {"a note and a rest", kOneSecond, milliseconds(1000)},
      {"running status", Midi(std::string("\x00\x90\x3C\x64\x83\x60\x3C\x00", 8), 960), milliseconds(1500)},
      // A quarter at 120, then the tempo halves (a quarter a second) for two quarters.
      {"a tempo change", Midi(std::string("\x83\x60\xFF\x51\x03\x0F\x42\x40", 8), 960), milliseconds(2500)},
      {"time code: 25 frames of 40 ticks", Midi("", 2000, 0xE728), milliseconds(2000)},
      {"a system message on the way", Midi(std::string("\x00\xF0\x03\x7E\x7F\xF7\x00\xC0\x05", 9), 480),
       milliseconds(500)},
      {"wrapped in RIFF", "RIFF" + std::string("\x00\x00\x00\x00", 4) + "RMIDdata" +
                              std::string(1, static_cast<char>(kOneSecond.size())) + std::string(3, '\0') + kOneSecond,
       milliseconds(1000)},
      {"no MIDI at all", "RIFF....WAVEfmt ", std::nullopt},
      {"cut inside an event", kOneSecond.substr(0, 26), std::nullopt},
      {"running status before any status", Midi(std::string("\x00\x3C\x64", 3), 10), std::nullopt},
      {"a header too short", "MThd" + std::string("\x00\x00\x00\x02\x00\x01", 6), std::nullopt},
  };
  // MidiLength gives the whole tune's duration, or std::nullopt for anything it cannot read.
  for (const Case& c : cases) EXPECT_EQ(MidiLength(c.file), c.length) << c.what;
}

// The synthesizer keeps saying "playing" while its last sounds fade, seconds
// after the tune's end; the tune is over for the game when its time is up.
// Each answer is bracketed by clock readings, so a busy machine that wakes
// the test late cannot move the bounds.
TEST(MusicPlayer, ATuneIsOverWhenItsTimeIsUp) {
  using Clock = std::chrono::steady_clock;
  QTemporaryDir dir;
  MusicPlayer midi;
  ASSERT_TRUE(midi.open(TuneFile(dir, kOneSecond)));
  // The two readings bracket play(): the tune starts no earlier than beforePlay and no later than
  // afterPlay.
  const auto beforePlay = Clock::now();
  midi.play();
  const auto afterPlay = Clock::now();
  Clock::time_point lastPlaying = afterPlay, over{};
  while (Clock::now() - beforePlay < std::chrono::seconds(6)) {
    // Taken before asking, so lastPlaying is never later than a "playing" answer; a late wake-up
    // can only move it back.
    const auto asked = Clock::now();
    if (!midi.playing()) {
      // Taken after the "over" answer, so over is never earlier than the tune's end.
      over = Clock::now();
      break;
    }
    lastPlaying = asked;
    // Polls every 5 ms for at most six seconds; the loop ends early on the first "not playing".
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_NE(over, Clock::time_point{}) << "the tune never ended";
  using std::chrono::milliseconds;
  // over is after the end and beforePlay is before the start, so a one-second tune must give at
  // least 1000 ms here.
  EXPECT_GE(std::chrono::duration_cast<milliseconds>(over - beforePlay).count(), 1000);
  // lastPlaying is before a true answer and afterPlay after the start, so this span cannot exceed
  // the real playing time; 1100 leaves 100 ms of slack over the one-second tune.
  EXPECT_LE(std::chrono::duration_cast<milliseconds>(lastPlaying - afterPlay).count(), 1100)
      << "still playing after its end";
}

// On the game's 200 ms ticks, a tune that ends starts again on the first tick
// that finds it over, so the music is silent for less than a tick.
TEST(MusicRotation, ATuneThatEndsStartsAgainWithinATick) {
  using Clock = std::chrono::steady_clock;
  QTemporaryDir dir;
  // TuneFile writes the one-second tune into the directory that Find searches.
  TuneFile(dir, kOneSecond);
  MusicRotation music;
  ASSERT_TRUE(music.Find(dir.path().toStdString()));
  const auto beforeStart = Clock::now();
  // The first Upkeep starts a tune, so playing() must already be true.
  music.Upkeep();
  const auto afterStart = Clock::now();
  ASSERT_TRUE(music.playing());
  Clock::time_point lastPlaying = afterStart, over{};
  bool again = false;
  while (Clock::now() - beforeStart < std::chrono::seconds(6)) {
    // Sleeping 200 ms between checks mimics the game's tick.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto asked = Clock::now();
    if (music.playing()) {
      lastPlaying = asked;
      // Upkeep on a tick that finds the tune still playing must leave it running, so the loop can
      // see it end.
      music.Upkeep();
      continue;
    }
    over = Clock::now();
    // This is the tick that first finds the tune over; the same Upkeep call must start it again.
    music.Upkeep();
    again = music.playing();
    break;
  }
  ASSERT_NE(over, Clock::time_point{}) << "the tune never ended";
  EXPECT_TRUE(again) << "the tick that found the tune over started it again";
  using std::chrono::milliseconds;
  EXPECT_GE(std::chrono::duration_cast<milliseconds>(over - beforeStart).count(), 1000);
  EXPECT_LE(std::chrono::duration_cast<milliseconds>(lastPlaying - afterStart).count(), 1100)
      << "the tune is one second long";
}

}  // namespace
}  // namespace blivo
