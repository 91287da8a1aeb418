#include "audio/synth_library.h"

#include <dlfcn.h>

#include <string>

#include "system/loaded_library.h"
#include "system/report.h"

namespace blivo {

namespace {

constexpr const char* kLibrary = "libfluidsynth.so.3";
constexpr int kMusicPolyphony = 96;

const SynthLibrary* Open() {
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    ReportProblem(std::string("cannot load the synthesizer (") + (why ? why : kLibrary) + "); playing without music");
    return nullptr;
  }
  static SynthLibrary synth;
  std::string missing;
  const bool complete = Resolve(library, "fluid_set_log_function", synth.SetLogFunction, missing) &&
                        Resolve(library, "new_fluid_settings", synth.NewSettings, missing) &&
                        Resolve(library, "delete_fluid_settings", synth.DeleteSettings, missing) &&
                        Resolve(library, "fluid_settings_setint", synth.SetInt, missing) &&
                        Resolve(library, "fluid_settings_setnum", synth.SetNum, missing) &&
                        Resolve(library, "fluid_settings_setstr", synth.SetStr, missing) &&
                        Resolve(library, "new_fluid_synth", synth.NewSynth, missing) &&
                        Resolve(library, "delete_fluid_synth", synth.DeleteSynth, missing) &&
                        Resolve(library, "fluid_synth_sfload", synth.LoadSoundFont, missing) &&
                        Resolve(library, "fluid_synth_sfunload", synth.UnloadSoundFont, missing) &&
                        Resolve(library, "new_fluid_defsfloader", synth.NewDefaultLoader, missing) &&
                        Resolve(library, "delete_fluid_sfloader", synth.DeleteLoader, missing) &&
                        Resolve(library, "fluid_sfloader_set_callbacks", synth.SetLoaderCallbacks, missing) &&
                        Resolve(library, "fluid_synth_add_sfloader", synth.AddLoader, missing) &&
                        Resolve(library, "fluid_synth_write_s16", synth.WriteS16, missing) &&
                        Resolve(library, "fluid_synth_system_reset", synth.SystemReset, missing) &&
                        Resolve(library, "new_fluid_player", synth.NewPlayer, missing) &&
                        Resolve(library, "delete_fluid_player", synth.DeletePlayer, missing) &&
                        Resolve(library, "fluid_player_add_mem", synth.AddMem, missing) &&
                        Resolve(library, "fluid_player_play", synth.Play, missing) &&
                        Resolve(library, "fluid_player_get_status", synth.Status, missing);
  if (!complete) {
    ReportProblem("the synthesizer " + std::string(kLibrary) + " lacks " + missing + "; playing without music");
    return nullptr;
  }
  return &synth;
}

}  // namespace

const SynthLibrary* Synth() {
  static const SynthLibrary* const synth = Open();
  return synth;
}

void SetMusicSettings(const SynthLibrary& fluid, fluid_settings_t* settings, int rate) {
  fluid.SetNum(settings, "synth.sample-rate", rate);
  // A preset's samples are read when a tune first selects it and let go when
  // no channel holds it: the font's 6 MB or 148 MB are never all in memory.
  fluid.SetInt(settings, "synth.dynamic-sample-loading", 1);
  // Pinning samples into memory is refused to most users, with a warning each time.
  fluid.SetInt(settings, "synth.lock-memory", 0);
  // The player moves on with the sound rendered, not with a clock of its own:
  // no thread of its own, and a paused tune stands still.
  fluid.SetStr(settings, "player.timing-source", "sample");
  // Each voice the synthesizer can sound costs 10 KB made ready at its start;
  // 256 of them were 2.5 MB. The game's tunes sound at most 70 at once (the
  // third with FluidR3_GM): no note of theirs is cut for want of a voice.
  fluid.SetInt(settings, "synth.polyphony", kMusicPolyphony);
}

}  // namespace blivo
