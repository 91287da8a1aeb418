#include "audio/music_synth.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "audio/audio_device.h"
#include "audio/font_subset_files.h"
#include "system/paths.h"
#include "system/report.h"
#include "audio/sound_library.h"
#include "audio/synth_library.h"
#include "audio/tune_presets.h"

namespace blivo {

namespace {

// The synthesizer's own errors go where ours go; its warnings and chatter
// (a sound font's odd zones, say) are no business of the player's.
void Log(int, const char* message, void*) { ReportProblem(std::string("synthesizer: ") + message); }

// Several sound fonts may be named, as for SDL_mixer: separated by ':' or ';'.
std::vector<std::string> SoundFonts(std::string_view paths) {
  std::vector<std::string> fonts;
  while (!paths.empty()) {
    const std::size_t end = std::min(paths.find_first_of(":;"), paths.size());
    if (end > 0) fonts.emplace_back(paths.substr(0, end));
    paths.remove_prefix(std::min(end + 1, paths.size()));
  }
  return fonts;
}

}  // namespace

MusicSynth* MusicSynth::Get() {
  static MusicSynth* const made = []() -> MusicSynth* {
    static MusicSynth synth;
    return synth.Make() ? &synth : nullptr;
  }();
  return made;
}

bool MusicSynth::Make() {
  if (!AudioDeviceReady()) return false;
  const SynthLibrary* fluid = Synth();
  if (!fluid) return false;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Sound()->QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1) {
    ReportProblem("the audio output takes no 16-bit sound; playing without music");
    return false;
  }
  channels_ = channels;
  rate_ = rate;
  fluid->SetLogFunction(FLUID_PANIC, Log, nullptr);
  fluid->SetLogFunction(FLUID_ERR, Log, nullptr);
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid->SetLogFunction(level, nullptr, nullptr);

  settings_ = fluid->NewSettings();
  if (!settings_) return false;
  SetMusicSettings(*fluid, settings_, rate);
  synth_ = fluid->NewSynth(settings_);
  if (!synth_) {
    ReportProblem("cannot make the synthesizer; playing without music");
    return false;
  }
  if (!AddSubsetLoader(synth_, settings_)) {
    ReportProblem("the synthesizer takes no sound fonts of ours; playing without music");
    return false;
  }
  const std::string named = SoundFontPath();
  if (named.empty()) {
    ReportProblem("no General MIDI sound font found; music stays silent");
    return false;
  }
  fonts_ = SoundFonts(named);
  // No preset yet, but the fonts are read whole: a damaged one is found now.
  // Each tune adds its presets when it starts.
  covered_ = {};
  if (!LoadSubsets(ServeSubsets(covered_))) {
    ReportProblem("no General MIDI sound font could be read; music stays silent");
    return false;
  }
  Sound()->HookMusic(&MusicSynth::Mix, this);
  hooked_ = true;
  return true;
}

MusicSynth::~MusicSynth() {
  // The audio thread lets go of the synthesizer before it is taken apart.
  if (hooked_) Sound()->HookMusic(nullptr, nullptr);
  const SynthLibrary* fluid = Synth();
  if (player_) fluid->DeletePlayer(player_);
  if (synth_) fluid->DeleteSynth(synth_);
  if (settings_) fluid->DeleteSettings(settings_);
}

std::vector<std::string> MusicSynth::ServeSubsets(const PresetNotes& wanted) const {
  std::vector<std::string> names;
  for (const std::string& font : fonts_) {
    std::string error;
    if (auto name = ServeFontSubset(font, wanted, error))
      names.push_back(std::move(*name));
    else
      ReportProblem("cannot read the sound font " + font + " (" + error + ")");
  }
  return names;
}

// The subsets named take the place of those loaded before; the old ones stay
// where none of the new could be loaded.
bool MusicSynth::LoadSubsets(const std::vector<std::string>& names) {
  const SynthLibrary* fluid = Synth();
  std::vector<int> loaded;
  for (const std::string& name : names) {
    const int id = fluid->LoadSoundFont(synth_, name.c_str(), 1);
    if (id != FLUID_FAILED) loaded.push_back(id);
  }
  if (loaded.empty()) return false;
  for (const int id : loaded_) fluid->UnloadSoundFont(synth_, id, 1);
  loaded_ = std::move(loaded);
  return true;
}

void MusicSynth::Mix(void* self, unsigned char* stream, int bytes) {
  MusicSynth& music = *static_cast<MusicSynth*>(self);
  const std::lock_guard lock(music.tune_);
  if (!music.player_ || music.paused_) return;
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  const int count = bytes / static_cast<int>(sizeof(std::int16_t));
  const int frames = count / music.channels_;
  // Left and right into the first two channels; a single channel gets the right one.
  Synth()->WriteS16(music.synth_, frames, samples, 0, music.channels_, samples, music.channels_ > 1 ? 1 : 0,
                    music.channels_);
  // What is rendered now is heard one buffer later.
  const Clock::time_point heard = Clock::now() + AudioOutputLatency();
  if (!music.firstSound_ && std::any_of(samples, samples + count, [](std::int16_t s) { return s != 0; }))
    music.firstSound_ = heard;
  music.renderedFrames_ += frames;
  if (!music.over_ && music.renderedFrames_ >= music.lengthFrames_) music.over_ = heard;
}

void MusicSynth::EndTune() {
  if (player_) Synth()->DeletePlayer(player_);
  player_ = nullptr;
  // Every tune starts from the channels FluidSynth starts with, program 0
  // and no controller moved, which is what its subset is made for: a tune
  // stopped halfway would leave its programs to the next.
  Synth()->SystemReset(synth_);
  paused_ = false;
  over_.reset();
  firstSound_.reset();
  renderedFrames_ = 0;
}

bool MusicSynth::Start(const std::string& midi, std::chrono::milliseconds length) {
  const SynthLibrary* fluid = Synth();
  // A tune that plays notes no tune before did has the fonts loaded again
  // with them; that is read before the tune that plays is stopped.
  std::vector<std::string> subsets;
  if (!AddNotes(covered_, TuneNotes(midi))) subsets = ServeSubsets(covered_);
  // The player joins the synthesizer's list of timers, which the audio thread
  // walks while it renders: it is made and let go under the tune's lock.
  const std::lock_guard lock(tune_);
  EndTune();
  if (!subsets.empty()) LoadSubsets(subsets);
  lengthFrames_ = length.count() * rate_ / 1000;
  player_ = fluid->NewPlayer(synth_);
  if (!player_ || fluid->AddMem(player_, midi.data(), midi.size()) != FLUID_OK || fluid->Play(player_) != FLUID_OK) {
    EndTune();
    return false;
  }
  return true;
}

void MusicSynth::SetPaused(bool paused) {
  const std::lock_guard lock(tune_);
  paused_ = paused;
}

void MusicSynth::Stop() {
  const std::lock_guard lock(tune_);
  EndTune();
}

bool MusicSynth::Over() const {
  const std::lock_guard lock(tune_);
  return over_ && Clock::now() >= *over_;
}

std::optional<MusicSynth::Clock::time_point> MusicSynth::FirstSound() const {
  const std::lock_guard lock(tune_);
  return firstSound_;
}

}  // namespace blivo
