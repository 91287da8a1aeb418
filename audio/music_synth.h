// The one MIDI synthesizer of the run. Its sound font is read once, and with
// its samples loaded on demand: only the instruments of the tune that plays
// are in memory. Its sound goes into the audio output the sound effects use.
// It plays one tune at a time; starting a tune ends the one before.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <fluidsynth.h>

#include "audio/sound_font_subset.h"

namespace blivo {

class MusicSynth {
 public:
  using Clock = std::chrono::steady_clock;

  // The synthesizer, made on the first call with the sound font SoundFontPath
  // names; null, said once on standard error, when there is no audio output,
  // no synthesizer library or no sound font that can be read.
  static MusicSynth* Get();

  // Plays the bytes of a MIDI file from their beginning, in place of the tune
  // before; length is how long the file plays (MidiLength).
  bool Start(const std::string& midi, std::chrono::milliseconds length);
  // A paused tune stands where it is, its notes held, until it goes on.
  void SetPaused(bool paused);
  // Silence, and the tune forgotten.
  void Stop();
  // The tune has played to its end, and the output has sounded that end.
  bool Over() const;
  // When the output was first handed a sound of the tune started last.
  std::optional<Clock::time_point> FirstSound() const;

  ~MusicSynth();
  MusicSynth(const MusicSynth&) = delete;
  MusicSynth& operator=(const MusicSynth&) = delete;

 private:
  MusicSynth() = default;
  bool Make();
  std::vector<std::string> ServeSubsets(const PresetNotes& wanted) const;
  bool LoadSubsets(const std::vector<std::string>& names);
  void EndTune();
  static void Mix(void* self, unsigned char* stream, int bytes);

  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  int channels_ = 2;
  int rate_ = 44100;
  bool hooked_ = false;

  // The sound fonts named, each loaded as the subset of the presets and notes
  // of the tunes started so far: a tune started again finds its own there.
  std::vector<std::string> fonts_;
  PresetNotes covered_;
  std::vector<int> loaded_;

  // What the audio thread reads while it renders, and the game changes.
  mutable std::mutex tune_;
  fluid_player_t* player_ = nullptr;
  bool paused_ = false;
  // The synthesizer's player says it is done seconds after the last event, when
  // the last notes have faded; the tune is over for the game at its length.
  std::int64_t lengthFrames_ = 0;
  std::int64_t renderedFrames_ = 0;
  std::optional<Clock::time_point> over_;
  std::optional<Clock::time_point> firstSound_;
};

}  // namespace blivo
