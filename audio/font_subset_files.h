// Subsets of sound fonts handed to the synthesizer as files of their own: it
// reads them through callbacks of ours, which serve the rebuilt preset data
// from memory and the sample data from the original font file. With samples
// loaded on demand the synthesizer opens a font again whenever a tune selects
// a preset, so a subset is served for the rest of the run.
#pragma once

#include <fluidsynth.h>

#include <optional>
#include <string>

#include "audio/sound_font_subset.h"

namespace blivo {

// The name under which the synthesizer loads the subset of the font file
// holding the presets wanted with the zones their notes sound; nothing, with error saying why, when the font
// cannot be read or is damaged.
std::optional<std::string> ServeFontSubset(const std::string& font, const PresetNotes& wanted, std::string& error);

// Lets synth load served subsets by their names; call it before any font is
// loaded. False when the synthesizer library is missing or refuses.
bool AddSubsetLoader(fluid_synth_t* synth, fluid_settings_t* settings);

}  // namespace blivo
