// A SoundFont 2 file cut down to the presets some tunes play. FluidSynth keeps
// a description of every preset, instrument, zone and sample of the font it
// loads, samples loaded on demand or not: 7 MB for TimGM6mb, 27 MB for
// FluidR3_GM. The subset describes only what is played and keeps the whole
// font's sample data where it is: its sample headers point into the same
// bytes, which are read from the original file, never copied.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace blivo {

// A preset as a tune selects it; bank 128 holds the drum kits.
struct PresetNumber {
  int bank = 0;
  int program = 0;
  auto operator<=>(const PresetNumber&) const = default;
};
using PresetNumbers = std::set<PresetNumber>;

// Reads count bytes of the whole font at offset; false where the font ends
// before them or cannot be read.
using FontReader = std::function<bool(std::uint64_t offset, std::size_t count, char* into)>;

// The subset as a file: head, then the original's bytes [samplesAt,
// samplesAt + samplesSize) (its sample data list, header included), then
// presets.
struct FontSubset {
  std::string head;
  std::uint64_t samplesAt = 0;
  std::uint64_t samplesSize = 0;
  std::string presets;
  std::uint64_t size() const { return head.size() + samplesSize + presets.size(); }
};

// The subset of the font of fileSize bytes holding the presets wanted that it
// has, with the instruments and samples they use. Nothing, with error saying
// why, when the font is damaged: every size and index is checked before use.
std::optional<FontSubset> MakeFontSubset(const FontReader& read, std::uint64_t fileSize, const PresetNumbers& wanted,
                                         std::string& error);

}  // namespace blivo
