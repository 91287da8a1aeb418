// The presets of the sound font a MIDI tune can make the synthesizer select,
// and the notes it can ask each of them to play, read from its program
// changes, bank selects and note-ons.
#pragma once

#include <string_view>

#include "audio/sound_font_subset.h"

namespace blivo {

// Every preset FluidSynth may play a note of the tune with, and those notes.
// A channel starts with bank 0 program 0 (drum kit 0 on the drum channel), as
// the synthesizer is reset before each tune; a program change selects the
// channel's bank and the program, or the preset FluidSynth falls back to when
// a font lacks it (program 0 of the drum bank for drums, the program in bank
// 0, then program 0 for the rest). A file that cannot be read whole gives what
// was read of it.
PresetNotes TuneNotes(std::string_view midi);

}  // namespace blivo
