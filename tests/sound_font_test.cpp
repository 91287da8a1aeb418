// The sound font subsets the music is played with: a small font made here is
// cut down and its numbering checked, damaged fonts are turned away, and the
// game's tunes rendered through TimGM6mb sound the same through its subset as
// through the whole font.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/font_subset_files.h"
#include "audio/sound_font_subset.h"
#include "audio/synth_library.h"
#include "audio/tune_presets.h"
#include "midi_fixture.h"
#include "puzzle_fixture.h"

namespace blivo {
namespace {

using testing::Midi;

std::string Little(std::uint32_t v, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(v >> (8 * i));
  return bytes;
}
std::uint32_t ReadLittle(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
  return v;
}
std::string Chunk(const std::string& id, const std::string& contents) {
  return id + Little(static_cast<std::uint32_t>(contents.size()), 4) + contents;
}
std::string Name(const std::string& name) { return name + std::string(20 - name.size(), '\0'); }

// A small SoundFont 2 file: presets made of instruments, instruments of
// samples. A zone has a key range 0-127 unless it says otherwise, and a zone
// that names nothing is a global zone.
struct TinyFont {
  struct Zone {
    int what;  // the instrument or the sample; -1 for a global zone
    int keyLow = 0, keyHigh = 127;  // keyLow -1: no key range
    int velocityLow = -1, velocityHigh = -1;  // velocityLow -1: no velocity range
    Zone(int what) : what(what) {}
    Zone(int what, int keyLow, int keyHigh, int velocityLow = -1, int velocityHigh = -1)
        : what(what), keyLow(keyLow), keyHigh(keyHigh), velocityLow(velocityLow), velocityHigh(velocityHigh) {}
  };
  struct Preset {
    std::string name;
    int bank, program;
    std::vector<Zone> instruments;
  };
  struct Instrument {
    std::string name;
    std::vector<Zone> samples;
  };
  std::vector<Preset> presets;
  std::vector<Instrument> instruments;
  std::vector<std::string> samples;  // names; each 100 sample points of its own
  std::vector<std::pair<int, int>> stereo = {};  // left and right samples linked

  std::string Bytes() const {
    std::string phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
    auto zone = [](std::string& bags, std::string& gens, std::string& mods, int reference, const Zone& z) {
      bags += Little(static_cast<std::uint32_t>(gens.size() / 4), 2) + Little(static_cast<std::uint32_t>(mods.size() / 10), 2);
      if (z.keyLow >= 0) gens += Little(43, 2) + Little(z.keyHigh << 8 | z.keyLow, 2);
      if (z.velocityLow >= 0) gens += Little(44, 2) + Little(z.velocityHigh << 8 | z.velocityLow, 2);
      if (z.what < 0) gens += Little(17, 2) + Little(100, 2);  // pan
      mods += Little(0x0502, 2) + Little(48, 2) + Little(960, 2) + Little(0, 2) + Little(0, 2);
      if (z.what >= 0) gens += Little(reference, 2) + Little(z.what, 2);
    };
    for (const Preset& p : presets) {
      phdr += Name(p.name) + Little(p.program, 2) + Little(p.bank, 2) + Little(static_cast<std::uint32_t>(pbag.size() / 4), 2) +
              std::string(12, '\0');
      for (const Zone& z : p.instruments) zone(pbag, pgen, pmod, 41, z);
    }
    phdr += Name("EOP") + Little(0, 4) + Little(static_cast<std::uint32_t>(pbag.size() / 4), 2) + std::string(12, '\0');
    pbag += Little(static_cast<std::uint32_t>(pgen.size() / 4), 2) + Little(static_cast<std::uint32_t>(pmod.size() / 10), 2);
    for (const Instrument& i : instruments) {
      inst += Name(i.name) + Little(static_cast<std::uint32_t>(ibag.size() / 4), 2);
      for (const Zone& z : i.samples) zone(ibag, igen, imod, 53, z);
    }
    inst += Name("EOI") + Little(static_cast<std::uint32_t>(ibag.size() / 4), 2);
    ibag += Little(static_cast<std::uint32_t>(igen.size() / 4), 2) + Little(static_cast<std::uint32_t>(imod.size() / 10), 2);
    pmod += std::string(10, '\0');
    imod += std::string(10, '\0');
    pgen += std::string(4, '\0');
    igen += std::string(4, '\0');
    std::string samplePoints;
    for (std::size_t s = 0; s < samples.size(); ++s) {
      const std::uint32_t start = static_cast<std::uint32_t>(s * 146);
      int link = 0, type = 1;
      for (const auto& [left, right] : stereo) {
        if (left == static_cast<int>(s)) link = right, type = 4;
        if (right == static_cast<int>(s)) link = left, type = 2;
      }
      shdr += Name(samples[s]) + Little(start, 4) + Little(start + 100, 4) + Little(start + 10, 4) +
              Little(start + 90, 4) + Little(22050, 4) + std::string("\x3C\x00", 2) + Little(link, 2) + Little(type, 2);
      for (int i = 0; i < 146; ++i) samplePoints += Little(static_cast<std::uint32_t>((s + 1) * 100 + i), 2);
    }
    shdr += Name("EOS") + std::string(26, '\0');
    const std::string info = Chunk("LIST", "INFO" + Chunk("ifil", Little(2, 2) + Little(1, 2)) +
                                               Chunk("isng", std::string("EMU8000\0", 8)) + Chunk("INAM", Name("tiny")));
    const std::string sdta = Chunk("LIST", "sdta" + Chunk("smpl", samplePoints));
    const std::string pdta = Chunk("LIST", "pdta" + Chunk("phdr", phdr) + Chunk("pbag", pbag) + Chunk("pmod", pmod) +
                                               Chunk("pgen", pgen) + Chunk("inst", inst) + Chunk("ibag", ibag) +
                                               Chunk("imod", imod) + Chunk("igen", igen) + Chunk("shdr", shdr));
    return Chunk("RIFF", "sfbk" + info + sdta + pdta);
  }
};

TinyFont Example() {
  return {{{"organ", 0, 19, {1}}, {"piano", 0, 0, {0, 2}}, {"kit", 128, 0, {3}}, {"bells", 8, 14, {2, 1}}},
          {{"hammer", {0, 1}}, {"pipe", {2}}, {"tine", {3}}, {"drum", {4, 5}}},
          {"c3", "c5", "wind", "fork", "kick", "snare"}};
}

// Each preset asked for one note, middle C, which every zone of Example() sounds.
PresetNotes MiddleC(const std::set<PresetNumber>& presets) {
  PresetNotes notes;
  for (const PresetNumber& preset : presets) notes[preset] = {{60, 100}};
  return notes;
}

std::optional<FontSubset> Subset(const std::string& font, const PresetNotes& wanted, std::string& error) {
  return MakeFontSubset(
      [&](std::uint64_t offset, std::size_t count, char* into) {
        if (offset > font.size() || count > font.size() - offset) return false;
        font.copy(into, count, offset);
        return true;
      },
      font.size(), wanted, error);
}

// The file the synthesizer reads: the subset with the original's samples in place.
std::string SubsetFile(const FontSubset& subset, const std::string& font) {
  return subset.head + font.substr(subset.samplesAt, subset.samplesSize) + subset.presets;
}

// The lists of a font's preset data by their names.
std::map<std::string, std::string> PresetLists(const std::string& font) {
  std::map<std::string, std::string> lists;
  std::size_t at = 12;
  std::string pdta;
  while (at + 12 <= font.size()) {
    const std::uint32_t size = ReadLittle(font, at + 4, 4);
    if (font.compare(at + 8, 4, "pdta") == 0) pdta = font.substr(at + 12, size - 4);
    at += 8 + size;
  }
  for (std::size_t p = 0; p + 8 <= pdta.size();) {
    const std::uint32_t size = ReadLittle(pdta, p + 4, 4);
    lists[pdta.substr(p, 4)] = pdta.substr(p + 8, size);
    p += 8 + size;
  }
  return lists;
}

// The names of a font's samples, the terminal one left out.
std::vector<std::string> SampleNames(const std::string& font) {
  const std::string shdr = PresetLists(font)["shdr"];
  std::vector<std::string> names;
  for (std::size_t s = 0; s + 1 < shdr.size() / 46; ++s) names.emplace_back(shdr.substr(46 * s, 20).c_str());
  return names;
}

// What a font's presets play, read from its bytes by names alone: preset
// "bank:program name" to its instruments' names and their samples' names, a
// zone that names nothing as "global".
std::map<std::string, std::vector<std::string>> Plays(const std::string& font) {
  std::map<std::string, std::string> lists = PresetLists(font);
  auto name = [](const std::string& list, std::size_t record, std::size_t i) {
    return std::string(list.substr(record * i, 20).c_str());
  };
  auto zones = [&](const char* headers, const char* bags, const char* gens, std::size_t record, std::size_t bagField,
                   std::size_t i, int reference) {
    std::vector<int> refs;
    const std::string& h = lists[headers];
    for (std::uint32_t z = ReadLittle(h, record * i + bagField, 2); z < ReadLittle(h, record * (i + 1) + bagField, 2); ++z) {
      refs.push_back(-1);
      for (std::uint32_t g = ReadLittle(lists[bags], 4 * z, 2); g < ReadLittle(lists[bags], 4 * (z + 1), 2); ++g)
        if (ReadLittle(lists[gens], 4 * g, 2) == static_cast<std::uint32_t>(reference))
          refs.back() = static_cast<int>(ReadLittle(lists[gens], 4 * g + 2, 2));
    }
    return refs;
  };
  std::map<std::string, std::vector<std::string>> plays;
  for (std::size_t p = 0; p + 1 < lists["phdr"].size() / 38; ++p) {
    const std::string preset = std::to_string(ReadLittle(lists["phdr"], 38 * p + 22, 2)) + ":" +
                               std::to_string(ReadLittle(lists["phdr"], 38 * p + 20, 2)) + " " + name(lists["phdr"], 38, p);
    for (int i : zones("phdr", "pbag", "pgen", 38, 24, p, 41)) {
      if (i < 0) {
        plays[preset].push_back("global");
        continue;
      }
      std::string played = name(lists["inst"], 22, i);
      for (int s : zones("inst", "ibag", "igen", 22, 20, i, 53))
        played += " " + (s < 0 ? std::string("global") : name(lists["shdr"], 46, s));
      plays[preset].push_back(played);
    }
  }
  return plays;
}

TEST(FontSubset, HoldsTheWantedPresetsWithWhatTheyPlayRenumbered) {
  const std::string font = Example().Bytes();
  const auto whole = Plays(font);
  ASSERT_EQ(whole.size(), 4u);
  struct Case {
    std::set<PresetNumber> wanted;
    std::vector<std::string> kept;
    std::size_t instruments, samples;
  } cases[] = {
      {{{8, 14}}, {"8:14 bells"}, 2, 2},
      {{{0, 0}, {128, 0}}, {"0:0 piano", "128:0 kit"}, 3, 5},
      {{{128, 0}, {5, 5}}, {"128:0 kit"}, 1, 2},
      {{{0, 19}, {8, 14}, {0, 0}, {128, 0}}, {"0:0 piano", "0:19 organ", "128:0 kit", "8:14 bells"}, 4, 6},
      {{{1, 1}}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto subset = Subset(font, MiddleC(c.wanted), error);
    ASSERT_TRUE(subset) << error;
    const std::string file = SubsetFile(*subset, font);
    const auto plays = Plays(file);
    std::vector<std::string> kept;
    for (const auto& [preset, played] : plays) {
      kept.push_back(preset);
      EXPECT_EQ(played, whole.at(preset)) << preset << " plays the instruments and samples it did";
    }
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(ReadLittle(file, 4, 4) + 8u, file.size()) << "the RIFF length";
    const std::size_t pdta = file.size() - subset->presets.size() + 12;
    std::size_t at = pdta;
    std::map<std::string, std::size_t> records;
    while (at < file.size()) {
      records[file.substr(at, 4)] = ReadLittle(file, at + 4, 4);
      at += 8 + ReadLittle(file, at + 4, 4);
    }
    EXPECT_EQ(records["inst"] / 22, c.instruments + 1) << "the instruments used and the terminal one";
    EXPECT_EQ(records["shdr"] / 46, c.samples + 1) << "the samples used and the terminal one";
    EXPECT_EQ(file.substr(subset->head.size(), subset->samplesSize), font.substr(subset->samplesAt, subset->samplesSize));
    EXPECT_EQ(file.compare(subset->head.size(), 4, "LIST"), 0);
  }
}

// A font whose zones split the keyboard and the velocities: a piano of a low
// and a high instrument with a global zone, a pad without key ranges whose
// sample is the left side of a stereo pair, and an organ sharing the piano's
// high instrument, and a preset whose key range is written backwards.
TinyFont Split() {
  return {{{"piano", 0, 0, {{-1}, {0, 0, 59}, {1, 60, 127}}},
           {"pad", 0, 1, {{2, -1, -1}}},
           {"organ", 0, 2, {{1, 0, 127, 1, 127}}},
           {"backwards", 0, 3, {{2, 90, 80}}}},
          {{"low", {{-1}, {0, 0, 40}, {1, 41, 59}}},
           {"high", {{2, 60, 127, 1, 63}, {3, 60, 127, 64, 127}}},
           {"wide", {{4, -1, -1}}}},
          {"a1", "a2", "c5 soft", "c5 loud", "pad left", "pad right"},
          {{4, 5}}};
}

TEST(FontSubset, KeepsTheZonesThePlayedNotesSound) {
  const std::string font = Split().Bytes();
  const struct {
    const char* what;
    PresetNotes played;
    std::map<std::string, std::vector<std::string>> plays;
    std::vector<std::string> samples;
  } cases[] = {
      {"one low note: the zones of other keys go, the global zones stay",
       {{{0, 0}, {{30, 100}}}},
       {{"0:0 piano", {"global", "low global a1"}}},
       {"a1"}},
      {"the last key of one range and the first of the next, soft",
       {{{0, 0}, {{40, 1}, {41, 1}, {127, 1}}}},
       {{"0:0 piano", {"global", "low global a1 a2", "high c5 soft"}}},
       {"a1", "a2", "c5 soft"}},
      {"velocity ranges: loud only", {{{0, 0}, {{64, 64}, {127, 127}}}},
       {{"0:0 piano", {"global", "high c5 loud"}}}, {"c5 loud"}},
      {"a zone without a key range plays every key; its stereo partner comes along",
       {{{0, 1}, {{5, 5}}}}, {{"0:1 pad", {"wide pad left"}}}, {"pad left", "pad right"}},
      {"a key range written backwards is read as none", {{{0, 3}, {{10, 10}}}},
       {{"0:3 backwards", {"wide pad left"}}}, {"pad left", "pad right"}},
      {"a preset with no note keeps only its global zone", {{{0, 0}, {}}}, {{"0:0 piano", {"global"}}}, {}},
      {"an instrument two presets share keeps what the notes of each reach",
       {{{0, 0}, {{100, 100}}}, {{0, 2}, {{80, 10}}}},
       {{"0:0 piano", {"global", "high c5 soft c5 loud"}}, {"0:2 organ", {"high c5 soft c5 loud"}}},
       {"c5 soft", "c5 loud"}},
      {"a note the preset zone holds but no zone of its instrument",
       {{{0, 2}, {{20, 10}}}}, {{"0:2 organ", {"high"}}}, {}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto subset = Subset(font, c.played, error);
    ASSERT_TRUE(subset) << c.what << ": " << error;
    const std::string file = SubsetFile(*subset, font);
    EXPECT_EQ(Plays(file), c.plays) << c.what;
    EXPECT_EQ(SampleNames(file), c.samples) << c.what;
  }
}

// Each case spoils the small font at one place; the subset is refused with a reason.
TEST(FontSubset, ADamagedFontIsRefused) {
  const std::string font = Example().Bytes();
  auto at = [&](const std::string& what) { return font.find(what); };
  auto with = [&](std::size_t where, const std::string& bytes) {
    std::string spoiled = font;
    spoiled.replace(where, bytes.size(), bytes);
    return spoiled;
  };
  // Places in the small font: the first preset zone's instrument generator
  // is its second, the first instrument zone's sample generator too.
  const std::size_t pgen = at("pgen") + 8, igen = at("igen") + 8, pbag = at("pbag") + 8, phdr = at("phdr") + 8;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut in its header", font.substr(0, 10)},
      {"cut in its samples", font.substr(0, at("smpl") + 40)},
      {"cut in its presets", font.substr(0, at("pgen") + 6)},
      {"cut and its length mended", with(4, Little(static_cast<std::uint32_t>(at("shdr") - 8), 4)).substr(0, at("shdr"))},
      {"no sound font", with(8, "WAVE")},
      {"RIFF length too long", with(4, Little(static_cast<std::uint32_t>(font.size()), 4))},
      {"presets list past the end", with(at("pdta") - 4, Little(0x7FFFFFF0, 4))},
      {"preset headers not whole records", with(at("phdr") + 4, Little(37, 4))},
      {"a list missing", with(at("imod"), "xmod")},
      {"instrument out of range", with(pgen + 4 + 2, Little(99, 2))},
      {"sample out of range", with(igen + 4 + 2, Little(99, 2))},
      {"preset zones past the zones", with(phdr + 38 + 24, Little(500, 2))},
      {"preset zones backwards", with(phdr + 38 + 24, Little(0, 2)).replace(phdr + 24, 2, Little(1, 2))},
      {"generators past the generators", with(pbag + 4, Little(900, 2))},
      {"modulators backwards", with(pbag + 4 + 2, Little(0, 2)).replace(pbag + 2, 2, Little(1, 2))},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Subset(c.bytes, MiddleC({{0, 0}, {0, 19}, {8, 14}, {128, 0}}), error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  EXPECT_TRUE(Subset(font, MiddleC({{0, 0}}), error)) << "the unspoiled font: " << error;
}

// A MIDI file of format 1 with a track of each events given (each without its end).
std::string Tracks(const std::vector<std::string>& tracks) {
  auto big = [](std::uint32_t v, int n) {
    std::string b;
    for (int i = n - 1; i >= 0; --i) b += static_cast<char>(v >> (8 * i));
    return b;
  };
  std::string file = "MThd" + big(6, 4) + big(1, 2) + big(static_cast<std::uint32_t>(tracks.size()), 2) + big(480, 2);
  for (const std::string& events : tracks)
    file += "MTrk" + big(static_cast<std::uint32_t>(events.size() + 4), 4) + events + std::string("\x00\xFF\x2F\x00", 4);
  return file;
}

// Program changes (0xC0), bank selects (controller 0), note-ons (0x90) and the
// drum channel (9), taken in the order the synthesizer meets them.
TEST(TuneNotes, AreThoseFluidSynthMayPlayWithEachPreset) {
  const PlayedNotes c4{{60, 100}};
  const struct {
    const char* what;
    std::string tune;
    PresetNotes notes;
  } cases[] = {
      {"notes only", testing::kOneSecond, {{{0, 0}, c4}}},
      {"a program", Midi(std::string("\x00\xC1\x0B\x00\x91\x3C\x64", 7), 10), {{{0, 0}, c4}, {{0, 11}, c4}}},
      {"a program on a channel without notes", Midi(std::string("\x00\xC1\x0B\x00\x92\x3C\x64", 7), 10),
       {{{0, 0}, c4}}},
      {"bank and program", Midi(std::string("\x00\xB2\x00\x05\x00\xC2\x28\x00\x92\x3C\x64", 11), 10),
       {{{0, 0}, c4}, {{0, 40}, c4}, {{5, 40}, c4}}},
      {"a bank selected after the program waits for the next program",
       Midi(std::string("\x00\xC2\x28\x00\xB2\x00\x05\x00\x92\x3C\x64", 11), 10), {{{0, 0}, c4}, {{0, 40}, c4}}},
      {"running status", Midi(std::string("\x00\xC3\x10\x00\x11\x00\x93\x3C\x64", 9), 10),
       {{{0, 0}, c4}, {{0, 17}, c4}}},
      {"a drum kit", Midi(std::string("\x00\xC9\x19\x00\x99\x24\x64", 7), 10),
       {{{128, 0}, {{36, 100}}}, {{128, 25}, {{36, 100}}}}},
      {"the drum channel takes no bank", Midi(std::string("\x00\xB9\x00\x05\x00\xC9\x19\x00\x99\x24\x64", 11), 10),
       {{{128, 0}, {{36, 100}}}, {{128, 25}, {{36, 100}}}}},
      {"a program changed between two notes of a channel",
       Midi(std::string("\x00\x90\x3C\x64\x83\x60\xC0\x05\x00\x90\x40\x50", 12), 10),
       {{{0, 0}, {{60, 100}, {64, 80}}}, {{0, 5}, {{64, 80}}}}},
      {"a note-on of velocity 0 is a note-off", Midi(std::string("\x00\x90\x3C\x00\x00\x90\x3E\x20", 8), 10),
       {{{0, 0}, {{62, 32}}}}},
      {"a system exclusive message", Midi(std::string("\x00\xF0\x01\xF7\x00\xC4\x02\x00\x94\x3C\x64", 11), 10),
       {{{0, 0}, c4}, {{0, 2}, c4}, {{128, 0}, c4}, {{128, 2}, c4}}},
      {"cut in an event", Midi(std::string("\x00\x91\x3C\x64\x00\xC1\x0B\x00\xC2\x0C", 10), 10).substr(0, 31),
       {{{0, 0}, c4}}},
      // The player sends another track's events a few ticks early or late.
      {"another track's program change two ticks after the note, and one far after",
       Tracks({std::string("\x02\xC0\x07\x8F\x4E\xC0\x09", 7), std::string("\x00\x90\x3C\x64", 4)}),
       {{{0, 0}, c4}, {{0, 7}, c4}}},
      {"no MIDI", "RIFF....WAVE", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TuneNotes(c.tune), c.notes) << c.what;
}

// The synthesizer's sound of a tune, offline, with the game's settings but
// every sample loaded at once, so that what a subset lacks could not be
// fetched later.
std::vector<std::int16_t> Render(const std::string& font, const std::string& tune, bool subset) {
  const SynthLibrary* fluid = Synth();
  fluid_settings_t* settings = fluid->NewSettings();
  SetMusicSettings(*fluid, settings, 44100);
  fluid->SetInt(settings, "synth.dynamic-sample-loading", 0);
  // The whole font plays with FluidSynth's own number of voices: the game's
  // fewer must cut no note.
  if (!subset) fluid->SetInt(settings, "synth.polyphony", 256);
  fluid_synth_t* synth = fluid->NewSynth(settings);
  std::string name = font;
  if (subset) {
    EXPECT_TRUE(AddSubsetLoader(synth, settings));
    std::string error;
    name = ServeFontSubset(font, TuneNotes(tune), error).value_or("");
    EXPECT_FALSE(name.empty()) << error;
  }
  EXPECT_NE(fluid->LoadSoundFont(synth, name.c_str(), 1), FLUID_FAILED) << name;
  fluid_player_t* player = fluid->NewPlayer(synth);
  fluid->AddMem(player, tune.data(), tune.size());
  fluid->Play(player);
  // Four seconds, in the blocks the audio output asks for.
  constexpr int kBlock = 512;
  std::vector<std::int16_t> sound(2 * kBlock * (4 * 44100 / kBlock));
  for (std::size_t at = 0; at < sound.size(); at += 2 * kBlock)
    fluid->WriteS16(synth, kBlock, sound.data() + at, 0, 2, sound.data() + at, 1, 2);
  fluid->DeletePlayer(player);
  fluid->DeleteSynth(synth);
  fluid->DeleteSettings(settings);
  return sound;
}

// Sweeps across the keyboard on channel 0 at four velocities in turn, its
// program changed between them (piano, vibraphone, bass), each note with a
// drum of the kit on channel 9: every key range and velocity range of those
// presets is met.
std::string AcrossTheKeyboard() {
  std::string events;
  const char velocities[] = {12, 50, 90, 127};
  int played = 0;
  auto sweep = [&](int from, int to, int step) {
    for (int key = from; step > 0 ? key <= to : key >= to; key += step) {
      const char velocity = velocities[played++ % 4];
      const char drum = static_cast<char>(35 + key * 7 % 47);
      events += std::string{'\x00', '\x90', static_cast<char>(key), velocity, '\x00', '\x99', drum, velocity};
      events += std::string{'\x28', '\x80', static_cast<char>(key), '\x00', '\x00', '\x89', drum, '\x00'};
    }
  };
  sweep(21, 108, 3);
  events += std::string("\x00\xC0\x0B", 3);
  sweep(108, 21, -3);
  events += std::string("\x00\xC0\x21", 3);
  sweep(22, 108, 3);
  return Midi(events, 480);
}

// The fonts the sound is compared with: TimGM6mb, and FluidR3_GM where
// FLUIDR3_GM names it (it need not be installed).
std::vector<std::string> ComparedFonts() {
  std::vector<std::string> fonts{"/usr/share/sounds/sf2/TimGM6mb.sf2"};
  if (const char* fluid = std::getenv("FLUIDR3_GM"); fluid && *fluid) fonts.emplace_back(fluid);
  return fonts;
}

TEST(FontSubset, SoundsLikeTheWholeFont) {
  ASSERT_TRUE(QFile::exists("/usr/share/sounds/sf2/TimGM6mb.sf2")) << "needs timgm6mb-soundfont";
  ASSERT_NE(Synth(), nullptr);
  auto file = [](const char* name) {
    QFile f(QString::fromStdString(testing::GameFile(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll().toStdString();
  };
  const struct {
    const char* what;
    std::string tune;
  } cases[] = {
      {"turnix1", file("turnix1.mid")},
      {"turnix2", file("turnix2.mid")},
      {"turnix3", file("turnix3.mid")},
      // Presets the font lacks: FluidSynth falls back to bank 0, and to the
      // first drum kit.
      {"missing bank, missing kit",
       Midi(std::string("\x00\xB0\x00\x05\x00\xC0\x28\x00\x90\x3C\x64\x00\xC9\x1E\x00\x99\x24\x64\x00\x91\x40\x64", 22),
            2000)},
      {"across the keyboard", AcrossTheKeyboard()},
  };
  for (const std::string& font : ComparedFonts()) {
    for (const auto& c : cases) {
      const auto whole = Render(font, c.tune, false);
      const auto subset = Render(font, c.tune, true);
      int loudest = 0;
      for (std::int16_t s : whole) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
      EXPECT_GT(loudest, 1000) << c.what << " is heard with " << font;
      std::size_t differ = 0;
      for (std::size_t i = 0; i < whole.size(); ++i) differ += whole[i] != subset[i];
      EXPECT_EQ(differ, 0u) << c.what << " with " << font << ": samples that differ";
    }
  }
}

}  // namespace
}  // namespace blivo
