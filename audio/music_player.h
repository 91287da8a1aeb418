// Background music: one MIDI file at a time, rendered by the game's one
// synthesizer with the General MIDI sound font of the system.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace blivo {

class MusicPlayer {
 public:
  MusicPlayer();
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Makes file current; false (with a line on standard error) if it cannot be
  // read or is damaged, or there is no audio output or sound font. The game
  // goes on without music then.
  bool open(const std::string& file);
  // Starts the current file, from its beginning unless it is paused.
  void play();
  void pause();
  void stop();
  void close();
  bool isOpen() const;
  // Playing, and not yet at the tune's real end.
  bool playing() const;
  // When the player first heard the tune started last; nothing before that.
  std::optional<std::chrono::steady_clock::time_point> firstSound() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace blivo
