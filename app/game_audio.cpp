/*
 * Plays the game's sound effects and music under their two switches. `PlayWave` and `Upkeep` both
 * call `Start`, so the effects load on first use. `SwitchMusic` ignores the switch when no music
 * is available.
 */
#include "app/game_audio.h"

#include <vector>

#include "pictures/embedded_assets.h"
#include "puzzles/puzzle_rows.h"

namespace blivo {

void GameAudio::Start() {
  if (started_) return;
  started_ = true;
  std::vector<QByteArray> waves;
  // Effects are numbered from 1 to `kWaveCount`.
  for (int n = 1; n <= kWaveCount; ++n) waves.push_back(EmbeddedSound(WaveSound(n)));
  waves_.load(waves);
}

void GameAudio::PlayWave(int n) {
  if (!soundOn_) return;
  Start();
  waves_.play(n);
}

void GameAudio::SwitchMusic(bool on) {
  if (!music_.available()) return;
  musicOn_ = on;
  if (on)
    music_.SwitchedOn();
  else
    music_.SwitchedOff();
}

void GameAudio::Upkeep() {
  Start();
  if (musicOn_ && music_.available()) music_.Upkeep();
}

}  // namespace blivo
