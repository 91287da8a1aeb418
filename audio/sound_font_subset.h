// A SoundFont 2 file cut down to the notes some tunes play. FluidSynth keeps
// a description of every preset, instrument, zone and sample of the font it
// loads, samples loaded on demand or not: 7 MB for TimGM6mb, 27 MB for
// FluidR3_GM. And a preset it selects has the samples of all its zones read,
// though a note sounds only the zones whose key and velocity ranges hold it:
// FluidR3_GM's grand piano is 7.4 MiB of samples across the keyboard. The
// subset describes only the presets played and, of those, the zones the notes
// played reach, and keeps the whole font's sample data where it is: its sample
// headers point into the same bytes, which are read from the original file,
// never copied.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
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

// A note as it picks zones: its key and its velocity at note-on (1 to 127).
struct PlayedNote {
  int key = 0;
  int velocity = 0;
  auto operator<=>(const PlayedNote&) const = default;
};
using PlayedNotes = std::set<PlayedNote>;

// The notes each preset may be asked to play.
using PresetNotes = std::map<PresetNumber, PlayedNotes>;

// Adds the notes of more to notes; true when notes held them all already.
bool AddNotes(PresetNotes& notes, const PresetNotes& more);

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
// has, each with the zones its notes can sound, and the instruments and
// samples of those. A zone without a key or velocity range is one for every
// key or velocity; zones that play nothing (global zones) all stay. Nothing,
// with error saying why, when the font is damaged: every size and index is
// checked before use.
std::optional<FontSubset> MakeFontSubset(const FontReader& read, std::uint64_t fileSize, const PresetNotes& wanted,
                                         std::string& error);

}  // namespace blivo
