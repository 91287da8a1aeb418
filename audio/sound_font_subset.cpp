#include "audio/sound_font_subset.h"

#include <array>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace blivo {

namespace {

// FluidR3_GM's preset data is 200 KB, TimGM6mb's too; a font that claims a
// thousand times more is no font to load.
constexpr std::uint64_t kLargestPresetData = 64 << 20;
constexpr std::uint64_t kLargestInfo = 1 << 20;

// The generators that name what a zone plays: a preset zone's instrument, an
// instrument zone's sample.
constexpr std::uint16_t kInstrumentGenerator = 41;
constexpr std::uint16_t kSampleGenerator = 53;

std::uint32_t Little(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

void SetLittle(std::string& bytes, std::size_t at, std::uint32_t v, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

std::string LittleBytes(std::uint32_t v, int size) {
  std::string bytes(size, '\0');
  SetLittle(bytes, 0, v, size);
  return bytes;
}

std::string Chunk(std::string_view id, std::string_view contents) {
  return std::string(id) + LittleBytes(static_cast<std::uint32_t>(contents.size()), 4) + std::string(contents);
}

// Where the three lists of a font start (at their "LIST") and how long their
// contents are, as their headers say.
struct FontLayout {
  struct Place {
    std::uint64_t at = 0;
    std::uint64_t size = 0;
    bool found = false;
  };
  Place info, samples, presets;
};

bool ReadLayout(const FontReader& read, std::uint64_t fileSize, FontLayout& layout, std::string& error) {
  char riff[12];
  if (fileSize < sizeof riff || !read(0, sizeof riff, riff)) return error = "it is too short for a sound font", false;
  const std::string_view head(riff, sizeof riff);
  if (head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "sfbk") return error = "it is no SoundFont 2 file", false;
  // The synthesizer holds a font whose length differs from its header's for damaged.
  if (Little(head, 4, 4) + std::uint64_t{8} != fileSize) return error = "its length is not what its header says", false;
  std::uint64_t at = sizeof riff;
  while (at <= fileSize && fileSize - at >= 8) {
    char chunk[12];
    if (!read(at, 8, chunk)) return error = "it cannot be read", false;
    const std::uint64_t size = Little(std::string_view(chunk, 8), 4, 4);
    if (size > fileSize - at - 8) return error = "a part of it runs past its end", false;
    if (std::string_view(chunk, 4) == "LIST" && size >= 4) {
      if (!read(at + 8, 4, chunk + 8)) return error = "it cannot be read", false;
      const std::string_view type(chunk + 8, 4);
      FontLayout::Place* place = type == "INFO" ? &layout.info
                                 : type == "sdta" ? &layout.samples
                                 : type == "pdta" ? &layout.presets
                                                  : nullptr;
      if (place) *place = {at, size - 4, true};
    }
    at += 8 + size + (size & 1);
  }
  if (!layout.info.found || !layout.samples.found || !layout.presets.found)
    return error = "it lacks its information, samples or presets", false;
  return true;
}

// The font's version from its INFO list; a font without one is read as 2.1.
std::string Version(const FontReader& read, const FontLayout::Place& info, std::string& error) {
  std::string version = LittleBytes(2, 2) + LittleBytes(1, 2);
  if (info.size > kLargestInfo) return error = "its information is too long", std::string();
  std::string bytes(info.size, '\0');
  if (!read(info.at + 12, bytes.size(), bytes.data())) return error = "it cannot be read", std::string();
  // A part of odd length is followed by a pad byte, which the list may lack at its end.
  for (std::size_t at = 0; at <= bytes.size() && bytes.size() - at >= 8;) {
    const std::uint32_t size = Little(bytes, at + 4, 4);
    if (size > bytes.size() - at - 8) return error = "its information runs past its end", std::string();
    if (bytes.compare(at, 4, "ifil") == 0 && size == 4) version = bytes.substr(at + 8, 4);
    at += 8 + size + (size & 1);
  }
  return version;
}

// The nine lists of the preset data, in the order the format has them.
enum ListName { kPresets, kPresetZones, kPresetModulators, kPresetGenerators, kInstruments, kInstrumentZones,
                kInstrumentModulators, kInstrumentGenerators, kSamples, kListCount };
struct ListFormat {
  const char* id;
  std::size_t record;
};
constexpr std::array<ListFormat, kListCount> kListFormats{{{"phdr", 38}, {"pbag", 4}, {"pmod", 10}, {"pgen", 4},
                                                           {"inst", 22}, {"ibag", 4}, {"imod", 10}, {"igen", 4},
                                                           {"shdr", 46}}};

struct Records {
  std::string_view bytes;
  std::size_t record = 1;
  std::size_t count() const { return bytes.size() / record; }
  std::string_view operator[](std::size_t i) const { return bytes.substr(i * record, record); }
};

bool SplitPresetData(std::string_view data, std::array<Records, kListCount>& lists, std::string& error) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < kListCount; ++i) {
    const ListFormat& format = kListFormats[i];
    if (data.size() - at < 8 || data.substr(at, 4) != format.id)
      return error = std::string("its preset data lacks its ") + format.id + " list", false;
    const std::uint32_t size = Little(data, at + 4, 4);
    if (size > data.size() - at - 8 || size % format.record != 0)
      return error = std::string("its ") + format.id + " list has a wrong length", false;
    lists[i] = {data.substr(at + 8, size), format.record};
    // Every list ends with a terminal record, which the one before points into.
    const bool modulators = i == kPresetModulators || i == kInstrumentModulators;
    if (lists[i].count() == 0 && !modulators) return error = std::string("its ") + format.id + " list is empty", false;
    at += 8 + size;
  }
  return true;
}

// One level of the font: the presets with their zones, or the instruments
// with theirs. Headers name their first zone at bagField; a zone names its
// first generator and modulator; one generator of a zone names what it plays.
struct Level {
  Records headers, zones, modulators, generators;
  std::size_t bagField;
  std::uint16_t reference;
  const char* what;
};

// The same level as written into the subset, each list without its terminal record.
struct LevelCopy {
  std::string headers, zones, modulators, generators;
  std::size_t zoneCount = 0, modulatorCount = 0, generatorCount = 0;
};

// What the level below is numbered in the subset: the original indexes in
// the order they are first used.
class Renumbering {
 public:
  explicit Renumbering(std::size_t available) : available_(available) {}
  std::optional<std::uint16_t> Of(std::uint32_t original) {
    if (original >= available_) return std::nullopt;
    const auto [place, made] = index_.try_emplace(original, static_cast<std::uint16_t>(order_.size()));
    if (made) order_.push_back(original);
    return place->second;
  }
  bool Names(std::uint32_t original) const { return original < available_; }
  const std::vector<std::uint32_t>& order() const { return order_; }

 private:
  std::size_t available_;
  std::map<std::uint32_t, std::uint16_t> index_;
  std::vector<std::uint32_t> order_;
};

// The key and velocity ranges FluidSynth reads from a zone's generators
// [first, end): a key range only as the first generator, a velocity range only
// first or right after the key range; it drops them anywhere else, and a zone
// without one holds every key or velocity.
struct ZoneRange {
  int keyLow = 0, keyHigh = 127, velocityLow = 0, velocityHigh = 127;
  bool Holds(const PlayedNote& note) const {
    // A range written backwards is read as no range: a zone kept too many is
    // only memory, a zone lost is a wrong note.
    const bool keys = keyLow > keyHigh || (keyLow <= note.key && note.key <= keyHigh);
    const bool velocities =
        velocityLow > velocityHigh || (velocityLow <= note.velocity && note.velocity <= velocityHigh);
    return keys && velocities;
  }
};

constexpr std::uint16_t kKeyRangeGenerator = 43;
constexpr std::uint16_t kVelocityRangeGenerator = 44;

ZoneRange RangeOf(const Records& generators, std::size_t first, std::size_t end) {
  ZoneRange range;
  auto is = [&](std::size_t g, std::uint16_t id) { return g < end && Little(generators[g], 0, 2) == id; };
  auto low = [&](std::size_t g) { return static_cast<int>(static_cast<std::uint8_t>(generators[g][2])); };
  auto high = [&](std::size_t g) { return static_cast<int>(static_cast<std::uint8_t>(generators[g][3])); };
  std::size_t g = first;
  if (is(g, kKeyRangeGenerator)) range.keyLow = low(g), range.keyHigh = high(g), ++g;
  if (is(g, kVelocityRangeGenerator)) range.velocityLow = low(g), range.velocityHigh = high(g);
  return range;
}

// What the level below is reached by: for each of its original indexes, the
// notes that sound it through a zone kept.
using Reached = std::map<std::uint32_t, PlayedNotes>;

// The zones of header `index` that some of notes sound, and those that sound
// nothing themselves (a global zone), with their lists; their reference
// generators renumbered into below, and the notes that reach below added to
// reached.
bool CopyHeader(const Level& level, std::size_t index, const PlayedNotes& notes, LevelCopy& copy, Renumbering& below,
                Reached& reached, std::string& error) {
  const std::size_t first = Little(level.headers[index], level.bagField, 2);
  const std::size_t end = Little(level.headers[index + 1], level.bagField, 2);
  if (end < first || end >= level.zones.count())
    return error = std::string("the zones of its ") + level.what + "s are out of order or out of range", false;
  std::string header(level.headers[index]);
  SetLittle(header, level.bagField, static_cast<std::uint32_t>(copy.zoneCount), 2);
  copy.headers += header;
  for (std::size_t zone = first; zone < end; ++zone) {
    const std::size_t generators = Little(level.zones[zone], 0, 2), generatorsEnd = Little(level.zones[zone + 1], 0, 2);
    const std::size_t modulators = Little(level.zones[zone], 2, 2), modulatorsEnd = Little(level.zones[zone + 1], 2, 2);
    if (generatorsEnd < generators || generatorsEnd > level.generators.count() || modulatorsEnd < modulators ||
        modulatorsEnd > level.modulators.count())
      return error = std::string("the generators or modulators of its ") + level.what +
                     " zones are out of order or out of range",
             false;
    // FluidSynth reads no generator past the first that names what the zone plays.
    std::optional<std::uint32_t> plays;
    for (std::size_t g = generators; g < generatorsEnd && !plays; ++g)
      if (Little(level.generators[g], 0, 2) == level.reference) plays = Little(level.generators[g], 2, 2);
    PlayedNotes reaching;
    if (plays) {
      if (!below.Names(*plays))
        return error = std::string("a zone of its ") + level.what + "s names what it does not hold", false;
      const ZoneRange range = RangeOf(level.generators, generators, generatorsEnd);
      for (const PlayedNote& note : notes)
        if (range.Holds(note)) reaching.insert(note);
      if (reaching.empty()) continue;
      reached[*plays].insert(reaching.begin(), reaching.end());
    }
    copy.zones += LittleBytes(static_cast<std::uint32_t>(copy.generatorCount), 2) +
                  LittleBytes(static_cast<std::uint32_t>(copy.modulatorCount), 2);
    ++copy.zoneCount;
    for (std::size_t g = generators; g < generatorsEnd; ++g) {
      std::string generator(level.generators[g]);
      if (Little(generator, 0, 2) == level.reference) {
        const auto renumbered = below.Of(Little(generator, 2, 2));
        if (!renumbered) return error = std::string("a zone of its ") + level.what + "s names what it does not hold", false;
        SetLittle(generator, 2, *renumbered, 2);
      }
      copy.generators += generator;
      ++copy.generatorCount;
    }
    for (std::size_t m = modulators; m < modulatorsEnd; ++m) copy.modulators += level.modulators[m];
    copy.modulatorCount += modulatorsEnd - modulators;
  }
  return true;
}

// The level's lists with their terminal records: the last header names the
// end of the zones, the last zone the end of the generators and modulators.
bool FinishLevel(const Level& level, LevelCopy& copy, std::string& error) {
  if (copy.zoneCount > 0xFFFF || copy.generatorCount > 0xFFFF || copy.modulatorCount > 0xFFFF)
    return error = "its subset would hold too many zones", false;
  std::string terminal(level.headers[level.headers.count() - 1]);
  SetLittle(terminal, level.bagField, static_cast<std::uint32_t>(copy.zoneCount), 2);
  copy.headers += terminal;
  copy.zones += LittleBytes(static_cast<std::uint32_t>(copy.generatorCount), 2) +
                LittleBytes(static_cast<std::uint32_t>(copy.modulatorCount), 2);
  copy.modulators += std::string(kListFormats[kPresetModulators].record, '\0');
  copy.generators += std::string(kListFormats[kPresetGenerators].record, '\0');
  return true;
}

// A stereo sample names its other side; both sides come along. A mono
// sample's link means nothing (it is mostly 0).
constexpr std::size_t kSampleLinkField = 42;
constexpr std::size_t kSampleTypeField = 44;
constexpr std::uint32_t kLinkedTypes = 2 | 4 | 8;  // right, left, linked

std::optional<std::uint32_t> Link(std::string_view header) {
  if (!(Little(header, kSampleTypeField, 2) & kLinkedTypes)) return std::nullopt;
  return Little(header, kSampleLinkField, 2);
}

std::optional<std::string> SubsetPresetData(std::string_view data, const PresetNotes& wanted, std::string& error) {
  std::array<Records, kListCount> lists;
  if (!SplitPresetData(data, lists, error)) return std::nullopt;
  const Level presets{lists[kPresets], lists[kPresetZones], lists[kPresetModulators], lists[kPresetGenerators],
                      24, kInstrumentGenerator, "preset"};
  const Level instruments{lists[kInstruments], lists[kInstrumentZones], lists[kInstrumentModulators],
                          lists[kInstrumentGenerators], 20, kSampleGenerator, "instrument"};
  Renumbering usedInstruments(lists[kInstruments].count() - 1);
  Renumbering usedSamples(lists[kSamples].count() - 1);

  LevelCopy presetCopy;
  Reached instrumentNotes;
  for (std::size_t i = 0; i + 1 < presets.headers.count(); ++i) {
    const std::string_view header = presets.headers[i];
    const PresetNumber number{static_cast<int>(Little(header, 22, 2)), static_cast<int>(Little(header, 20, 2))};
    const auto notes = wanted.find(number);
    if (notes != wanted.end() &&
        !CopyHeader(presets, i, notes->second, presetCopy, usedInstruments, instrumentNotes, error))
      return std::nullopt;
  }
  LevelCopy instrumentCopy;
  Reached sampleNotes;
  for (const std::uint32_t i : usedInstruments.order())
    if (!CopyHeader(instruments, i, instrumentNotes[i], instrumentCopy, usedSamples, sampleNotes, error))
      return std::nullopt;
  if (!FinishLevel(presets, presetCopy, error) || !FinishLevel(instruments, instrumentCopy, error)) return std::nullopt;

  const Records& samples = lists[kSamples];
  for (std::size_t i = 0; i < usedSamples.order().size(); ++i)
    if (const auto link = Link(samples[usedSamples.order()[i]])) usedSamples.Of(*link);
  std::string sampleHeaders;
  for (const std::uint32_t i : usedSamples.order()) {
    std::string header(samples[i]);
    const auto link = Link(header);
    SetLittle(header, kSampleLinkField, link ? usedSamples.Of(*link).value_or(0) : 0, 2);
    sampleHeaders += header;
  }
  sampleHeaders += samples[samples.count() - 1];

  const std::string parts[kListCount] = {presetCopy.headers,     presetCopy.zones,      presetCopy.modulators,
                                         presetCopy.generators,  instrumentCopy.headers, instrumentCopy.zones,
                                         instrumentCopy.modulators, instrumentCopy.generators, sampleHeaders};
  std::string contents = "pdta";
  for (std::size_t i = 0; i < kListCount; ++i) contents += Chunk(kListFormats[i].id, parts[i]);
  return Chunk("LIST", contents);
}

}  // namespace

bool AddNotes(PresetNotes& notes, const PresetNotes& more) {
  bool held = true;
  for (const auto& [preset, played] : more) {
    PlayedNotes& into = notes[preset];
    const std::size_t before = into.size();
    into.insert(played.begin(), played.end());
    held = held && into.size() == before;
  }
  return held;
}

std::optional<FontSubset> MakeFontSubset(const FontReader& read, std::uint64_t fileSize, const PresetNotes& wanted,
                                         std::string& error) {
  FontLayout layout;
  if (!ReadLayout(read, fileSize, layout, error)) return std::nullopt;
  const std::string version = Version(read, layout.info, error);
  if (version.empty()) return std::nullopt;
  if (layout.presets.size > kLargestPresetData) return error = "its preset data is too long", std::nullopt;
  std::string data(layout.presets.size, '\0');
  if (!read(layout.presets.at + 12, data.size(), data.data())) return error = "it cannot be read", std::nullopt;
  auto presets = SubsetPresetData(data, wanted, error);
  if (!presets) return std::nullopt;

  FontSubset subset;
  subset.samplesAt = layout.samples.at;
  subset.samplesSize = 8 + 4 + layout.samples.size;
  subset.presets = std::move(*presets);
  const std::string info = Chunk("LIST", "INFO" + Chunk("ifil", version) + Chunk("isng", std::string("EMU8000\0", 8)) +
                                             Chunk("INAM", std::string("Tunes of Blivo Turnix\0", 22)));
  const std::uint64_t size = 12 + info.size() + subset.samplesSize + subset.presets.size();
  if (size > 0xFFFFFFFFu) return error = "it is too long for a sound font", std::nullopt;
  subset.head = "RIFF" + LittleBytes(static_cast<std::uint32_t>(size - 8), 4) + "sfbk" + info;
  return subset;
}

}  // namespace blivo
