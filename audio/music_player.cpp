#include "audio/music_player.h"

#include <cstring>

#include "audio/midi_length.h"
#include "audio/music_synth.h"
#include "system/report.h"
#include "storage/whole_file.h"

namespace blivo {

namespace {

// A tune file larger than this is no tune the game plays.
constexpr std::int64_t kLargestTune = 16 << 20;

// A standard MIDI file starts with its header chunk and a track chunk after
// it; a RIFF-wrapped one says RMID. The synthesizer would take anything and
// play silence, so other files are turned away here.
bool LooksLikeMidi(const std::string& head) {
  if (head.size() >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "RMID", 4) == 0)
    return true;
  if (head.size() < 22 || std::memcmp(head.data(), "MThd", 4) != 0) return false;
  const auto* h = reinterpret_cast<const unsigned char*>(head.data());
  const unsigned length = h[4] << 24 | h[5] << 16 | h[6] << 8 | h[7];
  return length == 6 && std::memcmp(head.data() + 14, "MTrk", 4) == 0;
}

}  // namespace

struct MusicPlayer::Impl {
  std::string tune;  // the bytes of the open file
  std::chrono::milliseconds length{};
  bool open = false;
  bool started = false;  // started since it was opened or stopped
  bool paused = false;
};

MusicPlayer::MusicPlayer() : impl_(std::make_unique<Impl>()) {}

MusicPlayer::~MusicPlayer() { close(); }

bool MusicPlayer::open(const std::string& file) {
  close();
  std::string bytes, error;
  if (ReadWholeFile(file, kLargestTune, bytes, error) != FileRead::Read) {
    ReportProblem(file + ": " + (error.empty() ? "no such file" : error) + "; it stays silent");
    return false;
  }
  if (!LooksLikeMidi(bytes)) {
    ReportProblem(file + " is not a MIDI file; it stays silent");
    return false;
  }
  // The synthesizer plays what it can of a damaged file and gives up silently
  // on the rest; the whole file is read here first, every track to its end.
  const auto length = MidiLength(bytes);
  if (!length) {
    ReportProblem(file + " is a damaged MIDI file; it stays silent");
    return false;
  }
  if (!MusicSynth::Get()) return false;
  impl_->tune = std::move(bytes);
  impl_->length = *length;
  impl_->open = true;
  return true;
}

void MusicPlayer::play() {
  if (!impl_->open) return;
  if (impl_->paused) {
    MusicSynth::Get()->SetPaused(false);
    impl_->paused = false;
    return;
  }
  impl_->started = MusicSynth::Get()->Start(impl_->tune, impl_->length);
  if (!impl_->started) ReportProblem("cannot play music");
}

void MusicPlayer::pause() {
  if (!playing()) return;
  MusicSynth::Get()->SetPaused(true);
  impl_->paused = true;
}

void MusicPlayer::stop() {
  if (!impl_->started) return;
  MusicSynth::Get()->Stop();
  impl_->started = false;
  impl_->paused = false;
}

void MusicPlayer::close() {
  stop();
  impl_->tune.clear();
  impl_->open = false;
}

bool MusicPlayer::isOpen() const { return impl_->open; }

bool MusicPlayer::playing() const {
  return impl_->started && !impl_->paused && !MusicSynth::Get()->Over();
}

std::optional<std::chrono::steady_clock::time_point> MusicPlayer::firstSound() const {
  if (!impl_->started) return std::nullopt;
  return MusicSynth::Get()->FirstSound();
}

}  // namespace blivo
