// The sound font subsets the music is played with: a small font made here is
// cut down and its numbering checked, damaged fonts are turned away, and the
// game's tunes rendered through TimGM6mb sound the same through its subset as
// through the whole font.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <map>
#include <optional>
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
// samples, one zone each with a key range, a global zone first where asked.
struct TinyFont {
  struct Preset {
    std::string name;
    int bank, program;
    std::vector<int> instruments;
  };
  struct Instrument {
    std::string name;
    std::vector<int> samples;
  };
  std::vector<Preset> presets;
  std::vector<Instrument> instruments;
  std::vector<std::string> samples;  // names; each 100 sample points of its own

  std::string Bytes() const {
    std::string phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
    auto zone = [](std::string& bags, std::string& gens, std::string& mods, int reference, int what) {
      bags += Little(static_cast<std::uint32_t>(gens.size() / 4), 2) + Little(static_cast<std::uint32_t>(mods.size() / 10), 2);
      gens += Little(43, 2) + Little(0x7F00, 2);  // key range 0-127
      mods += Little(0x0502, 2) + Little(48, 2) + Little(960, 2) + Little(0, 2) + Little(0, 2);
      gens += Little(reference, 2) + Little(what, 2);
    };
    for (const Preset& p : presets) {
      phdr += Name(p.name) + Little(p.program, 2) + Little(p.bank, 2) + Little(static_cast<std::uint32_t>(pbag.size() / 4), 2) +
              std::string(12, '\0');
      for (int i : p.instruments) zone(pbag, pgen, pmod, 41, i);
    }
    phdr += Name("EOP") + Little(0, 4) + Little(static_cast<std::uint32_t>(pbag.size() / 4), 2) + std::string(12, '\0');
    pbag += Little(static_cast<std::uint32_t>(pgen.size() / 4), 2) + Little(static_cast<std::uint32_t>(pmod.size() / 10), 2);
    for (const Instrument& i : instruments) {
      inst += Name(i.name) + Little(static_cast<std::uint32_t>(ibag.size() / 4), 2);
      for (int s : i.samples) zone(ibag, igen, imod, 53, s);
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
      shdr += Name(samples[s]) + Little(start, 4) + Little(start + 100, 4) + Little(start + 10, 4) +
              Little(start + 90, 4) + Little(22050, 4) + std::string("\x3C\x00", 2) + Little(0, 2) + Little(1, 2);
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

std::optional<FontSubset> Subset(const std::string& font, const PresetNumbers& wanted, std::string& error) {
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

// What a font's presets play, read from its bytes by names alone: preset
// "bank:program name" to its instruments' names and their samples' names.
std::map<std::string, std::vector<std::string>> Plays(const std::string& font) {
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
  auto name = [](const std::string& list, std::size_t record, std::size_t i) {
    return std::string(list.substr(record * i, 20).c_str());
  };
  auto zones = [&](const char* headers, const char* bags, const char* gens, std::size_t record, std::size_t bagField,
                   std::size_t i, int reference) {
    std::vector<int> refs;
    const std::string& h = lists[headers];
    for (std::uint32_t z = ReadLittle(h, record * i + bagField, 2); z < ReadLittle(h, record * (i + 1) + bagField, 2); ++z)
      for (std::uint32_t g = ReadLittle(lists[bags], 4 * z, 2); g < ReadLittle(lists[bags], 4 * (z + 1), 2); ++g)
        if (ReadLittle(lists[gens], 4 * g, 2) == static_cast<std::uint32_t>(reference))
          refs.push_back(static_cast<int>(ReadLittle(lists[gens], 4 * g + 2, 2)));
    return refs;
  };
  std::map<std::string, std::vector<std::string>> plays;
  for (std::size_t p = 0; p + 1 < lists["phdr"].size() / 38; ++p) {
    const std::string preset = std::to_string(ReadLittle(lists["phdr"], 38 * p + 22, 2)) + ":" +
                               std::to_string(ReadLittle(lists["phdr"], 38 * p + 20, 2)) + " " + name(lists["phdr"], 38, p);
    for (int i : zones("phdr", "pbag", "pgen", 38, 24, p, 41)) {
      std::string played = name(lists["inst"], 22, i);
      for (int s : zones("inst", "ibag", "igen", 22, 20, i, 53)) played += std::string(" ") + name(lists["shdr"], 46, s);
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
    PresetNumbers wanted;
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
    const auto subset = Subset(font, c.wanted, error);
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
    EXPECT_FALSE(Subset(c.bytes, {{0, 0}, {0, 19}, {8, 14}, {128, 0}}, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  EXPECT_TRUE(Subset(font, {{0, 0}}, error)) << "the unspoiled font: " << error;
}

// Program changes (0xC0), bank selects (controller 0), notes (0x90) and the drum channel (9).
TEST(TunePresets, AreThoseFluidSynthMaySelect) {
  const struct {
    const char* what;
    std::string tune;
    PresetNumbers presets;
  } cases[] = {
      {"notes only", testing::kOneSecond, {{0, 0}}},
      {"a program", Midi(std::string("\x00\xC1\x0B\x00\x91\x3C\x64", 7), 10), {{0, 0}, {0, 11}}},
      {"a program on a channel without notes", Midi(std::string("\x00\xC1\x0B\x00\x92\x3C\x64", 7), 10), {{0, 0}}},
      {"bank and program", Midi(std::string("\x00\xB2\x00\x05\x00\xC2\x28\x00\x92\x3C\x64", 11), 10),
       {{0, 0}, {0, 40}, {5, 0}, {5, 40}}},
      {"running status", Midi(std::string("\x00\xC3\x10\x00\x11\x00\x93\x3C\x64", 9), 10),
       {{0, 0}, {0, 16}, {0, 17}}},
      {"a drum kit", Midi(std::string("\x00\xC9\x19\x00\x99\x24\x64", 7), 10), {{0, 0}, {0, 25}, {128, 0}, {128, 25}}},
      {"a system exclusive message", Midi(std::string("\x00\xF0\x01\xF7\x00\xC4\x02\x00\x94\x3C\x64", 11), 10),
       {{0, 0}, {0, 2}, {128, 0}, {128, 2}}},
      {"cut in an event", Midi(std::string("\x00\x91\x3C\x64\x00\xC1\x0B\x00\xC2\x0C", 10), 10).substr(0, 31),
       {{0, 0}, {0, 11}}},
      {"no MIDI", "RIFF....WAVE", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TunePresets(c.tune), c.presets) << c.what;
}

// The synthesizer's sound of a tune, offline: every sample loaded at once, so
// that what a subset lacks could not be fetched later.
std::vector<std::int16_t> Render(const std::string& font, const std::string& tune, bool subset) {
  const SynthLibrary* fluid = Synth();
  fluid_settings_t* settings = fluid->NewSettings();
  fluid->SetNum(settings, "synth.sample-rate", 44100);
  fluid->SetInt(settings, "synth.dynamic-sample-loading", 0);
  fluid->SetStr(settings, "player.timing-source", "sample");
  fluid_synth_t* synth = fluid->NewSynth(settings);
  std::string name = font;
  if (subset) {
    EXPECT_TRUE(AddSubsetLoader(synth, settings));
    std::string error;
    name = ServeFontSubset(font, TunePresets(tune), error).value_or("");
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

TEST(FontSubset, SoundsLikeTheWholeFont) {
  const std::string font = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  ASSERT_TRUE(QFile::exists(QString::fromStdString(font))) << "needs timgm6mb-soundfont";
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
  };
  for (const auto& c : cases) {
    const auto whole = Render(font, c.tune, false);
    const auto subset = Render(font, c.tune, true);
    int loudest = 0;
    for (std::int16_t s : whole) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    EXPECT_GT(loudest, 1000) << c.what << " is heard";
    std::size_t differ = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) differ += whole[i] != subset[i];
    EXPECT_EQ(differ, 0u) << c.what << ": samples that differ";
  }
}

}  // namespace
}  // namespace blivo
