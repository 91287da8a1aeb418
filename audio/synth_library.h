// The MIDI synthesizer library (FluidSynth), opened through the dynamic loader
// when the first tune is opened, like the sound library: with the music off it
// is never looked at, and a machine without it plays on without music.
#pragma once

#include <fluidsynth.h>

namespace blivo {

struct SynthLibrary {
  decltype(&fluid_set_log_function) SetLogFunction;
  decltype(&new_fluid_settings) NewSettings;
  decltype(&delete_fluid_settings) DeleteSettings;
  decltype(&fluid_settings_setint) SetInt;
  decltype(&fluid_settings_setnum) SetNum;
  decltype(&fluid_settings_setstr) SetStr;
  decltype(&new_fluid_synth) NewSynth;
  decltype(&delete_fluid_synth) DeleteSynth;
  decltype(&fluid_synth_sfload) LoadSoundFont;
  decltype(&fluid_synth_sfunload) UnloadSoundFont;
  decltype(&new_fluid_defsfloader) NewDefaultLoader;
  decltype(&delete_fluid_sfloader) DeleteLoader;
  decltype(&fluid_sfloader_set_callbacks) SetLoaderCallbacks;
  decltype(&fluid_synth_add_sfloader) AddLoader;
  decltype(&fluid_synth_write_s16) WriteS16;
  decltype(&fluid_synth_system_reset) SystemReset;
  decltype(&new_fluid_player) NewPlayer;
  decltype(&delete_fluid_player) DeletePlayer;
  decltype(&fluid_player_add_mem) AddMem;
  decltype(&fluid_player_play) Play;
  decltype(&fluid_player_get_status) Status;
};

// The library, opened on the first call; null (with a line on standard error,
// once) when it cannot be loaded.
const SynthLibrary* Synth();

// The settings the game's music is played with, at rate sound frames a second.
void SetMusicSettings(const SynthLibrary& fluid, fluid_settings_t* settings, int rate);

}  // namespace blivo
