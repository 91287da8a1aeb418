/*
 * Opens the one shared SDL audio output at 44100 Hz stereo with 1024-frame buffers, and derives
 * its latency from those same constants. The whole setup runs once inside a static initializer, so
 * a failure is reported once and every later call returns the stored answer.
 */
#include "audio/audio_device.h"

#include <string>

#include "system/report.h"
#include "audio/sound_library.h"

namespace blivo {

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

}  // namespace

bool AudioDeviceReady() {
  static const bool ready = [] {
    const SoundLibrary* sound = Sound();
    if (!sound) return false;
    // The game ends on SIGTERM and SIGINT like any program; SDL must not take them.
    sound->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sound->InitSubSystem(SDL_INIT_AUDIO) != 0) {
      ReportProblem(std::string("no audio output (") + sound->GetError() + "); playing without sound");
      return false;
    }
    if (sound->OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
      ReportProblem(std::string("cannot open the audio output (") + sound->GetError() + "); playing without sound");
      return false;
    }
    sound->AllocateChannels(1);
    return true;
  }();
  return ready;
}

// One buffer's worth: 1000 x 1024 / 44100 gives 23 ms after integer division.
std::chrono::milliseconds AudioOutputLatency() { return std::chrono::milliseconds(1000 * kBufferFrames / kRate); }

}  // namespace blivo
