// The game's sound: its five effects and its music, with their two switches.
// The output opens once the board is on the screen (Start), so that the board
// is never kept waiting for it.
#pragma once

#include <string>

#include "app/music_rotation.h"
#include "audio/wave_player.h"

namespace blivo {

class GameAudio {
 public:
  // The switches as the settings give them, before anything plays.
  void SetSwitches(bool soundOn, bool musicOn) {
    soundOn_ = soundOn;
    musicOn_ = musicOn;
  }
  bool soundOn() const { return soundOn_; }
  bool musicOn() const { return musicOn_; }

  // Opens the output and loads the effects; once.
  void Start();
  // Effect n, PlayWave's number, while the effects are switched on.
  void PlayWave(int n);
  void SwitchSound(bool on) { soundOn_ = on; }

  // The tunes of the folder; false when it holds none, and the music button stays off.
  bool FindMusic(const std::string& folder) { return music_.Find(folder); }
  bool musicAvailable() const { return music_.available(); }
  // The music switched on (the next tune plays) or off (the tune pauses).
  void SwitchMusic(bool on);
  // Every tick: the output opens if it has not, and a tune that ended plays again.
  void Upkeep();

  const MusicRotation& music() const { return music_; }
  int soundsLoaded() const { return waves_.loaded(); }
  int soundPlaying() const { return waves_.playing(); }

 private:
  bool started_ = false;
  bool soundOn_ = true;  // soundbtn down
  bool musicOn_ = true;  // MidiBtn down
  WavePlayer waves_;
  MusicRotation music_;
};

}  // namespace blivo
