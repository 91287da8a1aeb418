/*
 * Loads SDL_mixer through the dynamic loader and fills one static table with the SDL and mixer
 * functions the game calls. Sound() runs Open() only on its first call, so the loading, the
 * lookups and any report happen once. Every later call gets the same pointer, which is null when
 * the library or one of its functions was missing.
 */
#include "audio/sound_library.h"

#include <dlfcn.h>

#include <string>

#include "system/loaded_library.h"
#include "system/report.h"

namespace blivo {

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

const SoundLibrary* Open() {
  // RTLD_NOW binds all the library's symbols at once, so an unresolvable dependency fails here and
  // not at a later call.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    ReportProblem(std::string("cannot load the sound library (") + (why ? why : kLibrary) + "); playing without sound");
    return nullptr;
  }
  static SoundLibrary sound;
  std::string missing;
  // The SDL functions are found through the mixer's own dependency on SDL.
  const bool complete =
      Resolve(library, "SDL_SetHint", sound.SetHint, missing) &&
      Resolve(library, "SDL_InitSubSystem", sound.InitSubSystem, missing) &&
      Resolve(library, "SDL_GetError", sound.GetError, missing) &&
      Resolve(library, "SDL_RWFromConstMem", sound.RWFromConstMem, missing) &&
      Resolve(library, "Mix_OpenAudio", sound.OpenAudio, missing) &&
      Resolve(library, "Mix_QuerySpec", sound.QuerySpec, missing) &&
      Resolve(library, "Mix_AllocateChannels", sound.AllocateChannels, missing) &&
      Resolve(library, "Mix_LoadWAV_RW", sound.LoadWAV_RW, missing) &&
      Resolve(library, "Mix_PlayChannelTimed", sound.PlayChannelTimed, missing) &&
      Resolve(library, "Mix_Playing", sound.Playing, missing) && Resolve(library, "Mix_GetChunk", sound.GetChunk, missing) &&
      Resolve(library, "Mix_FreeChunk", sound.FreeChunk, missing) &&
      Resolve(library, "Mix_HookMusic", sound.HookMusic, missing);
  if (!complete) {
    ReportProblem("the sound library " + std::string(kLibrary) + " lacks " + missing + "; playing without sound");
    return nullptr;
  }
  return &sound;
}

}  // namespace

const SoundLibrary* Sound() {
  // A function-local static is initialized only once, even when several threads make the first
  // call together.
  static const SoundLibrary* const sound = Open();
  return sound;
}

}  // namespace blivo
