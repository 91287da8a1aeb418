// The presets of the sound font a MIDI tune can make the synthesizer select,
// read from its program changes and bank selects.
#pragma once

#include <string_view>

#include "audio/sound_font_subset.h"

namespace blivo {

// Every preset FluidSynth may play a note of the tune with, on the channels
// that play notes: bank 0 program 0 (drum kit 0 on the drum channel) that
// every channel starts with, the bank and program each channel selects, and
// the presets FluidSynth falls back to when a font lacks one (program 0 of the
// drum bank for drums, the program in bank 0, then program 0 for the rest).
// A file that cannot be read whole gives what was read of it.
PresetNumbers TunePresets(std::string_view midi);

}  // namespace blivo
