#include "audio/tune_presets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <tuple>
#include <vector>

#include "audio/checked_bytes.h"
#include "audio/midi_length.h"

namespace blivo {

namespace {

constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;
constexpr std::uint32_t kDefaultTempo = 500000;  // microseconds a quarter

// A program change, a bank select or a note-on, where it stands in the tune.
struct Event {
  std::uint64_t tick = 0;
  std::size_t track = 0, order = 0;
  std::uint8_t status = 0;
  int first = 0, second = 0;
  auto Place() const { return std::tie(tick, track, order); }
};

struct Tune {
  std::vector<Event> events;
  std::vector<std::uint32_t> tempos{kDefaultTempo};
  std::uint32_t division = 0;
  // A system exclusive message may turn any channel into drums (GS rhythm
  // part) or reset it.
  bool exclusive = false;
};

void ReadTrack(std::string_view track, std::size_t number, Tune& tune) {
  CheckedBytes in(track);
  std::uint8_t running = 0;
  std::uint64_t tick = 0;
  while (!in.done()) {
    tick += in.Variable();
    std::uint8_t status = in.Byte();
    if (!in.ok()) return;
    if (status == 0xFF) {
      const std::uint8_t type = in.Byte();
      const std::uint32_t length = in.Variable();
      if (type == 0x51 && length == 3) tune.tempos.push_back(in.Big(3));
      else in.Skip(length);
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      tune.exclusive = true;
      in.Skip(in.Variable());
      running = 0;
      continue;
    }
    std::uint8_t first;
    if (status < 0x80) {
      if (!running) return;
      first = status;
      status = running;
    } else {
      first = in.Byte();
    }
    running = status;
    const std::uint8_t kind = status & 0xF0;
    const std::uint8_t second = kind == 0xC0 || kind == 0xD0 ? 0 : in.Byte();
    if (!in.ok()) return;
    if (kind == 0xC0 || (kind == 0xB0 && first == 0) || (kind == 0x90 && (second & 0x7F) > 0))
      tune.events.push_back({tick, number, tune.events.size(), status, first & 0x7F, second & 0x7F});
  }
}

// FluidSynth's player sends the events up to the tick it has reached every 64
// sound frames (a few milliseconds apart), track after track: a note of one
// track may sound with a program that another track changes a few ticks after
// it, or not yet with one changed a few ticks before. These are the ticks of
// 10 ms at the tune's fastest tempo, and one more; a division in frames of
// time code (which FluidSynth reads as ticks anyway) or a tempo of 0 makes it
// the whole tune.
std::uint64_t Slack(const Tune& tune) {
  const std::uint32_t fastest = *std::min_element(tune.tempos.begin(), tune.tempos.end());
  if (tune.division == 0 || (tune.division & 0x8000) || fastest == 0) return std::numeric_limits<std::uint64_t>::max() / 2;
  return (std::uint64_t{10000} * tune.division + fastest - 1) / fastest + 1;
}

using Presets = std::vector<PresetNumber>;

// The preset a program change selects, and its stand-ins. On the drum
// channel FluidSynth takes the drum bank whatever the bank select said.
Presets Selected(int channel, int bank, int program) {
  if (channel == kDrumChannel) return {{kDrumBank, program}, {kDrumBank, 0}};
  return {{bank, program}, {0, program}, {0, 0}};
}

struct Change {
  std::uint64_t tick = 0;
  std::size_t track = 0;
  Presets before, after;
};

struct Note {
  std::uint64_t tick = 0;
  std::size_t track = 0;
  int channel = 0;
  PlayedNote played;
  Presets presets;
};

// With a system exclusive message any channel may be a drum channel and may
// be reset anywhere: every bank and program the channel selects, with both
// drum and melodic stand-ins.
Presets AnyOf(const Tune& tune, int channel) {
  std::vector<int> banks{0, kDrumBank}, programs{0};
  for (const Event& e : tune.events) {
    if ((e.status & 0x0F) != channel) continue;
    if ((e.status & 0xF0) == 0xC0) programs.push_back(e.first);
    if ((e.status & 0xF0) == 0xB0) banks.push_back(e.second);
  }
  Presets presets;
  for (const int bank : banks)
    for (const int program : programs) presets.push_back({bank, program});
  return presets;
}

}  // namespace

PresetNotes TuneNotes(std::string_view midi) {
  Tune tune;
  const std::string_view file = StandardMidiFile(midi);
  CheckedBytes in(file);
  if (in.Tag("MThd")) {
    const std::uint32_t header = in.Big(4);
    if (header >= 6) {
      in.Skip(4);
      tune.division = in.Big(2);
      in.Skip(header - 6);
    } else {
      in.Skip(header);
    }
    for (std::size_t number = 0; !in.done(); ++number) {
      const bool track = in.Tag("MTrk");
      if (!track) in.Skip(4);
      const std::uint32_t length = in.Big(4);
      if (!in.ok()) break;
      const std::size_t start = in.at();
      if (track) ReadTrack(file.substr(start, std::min<std::size_t>(length, file.size() - start)), number, tune);
      in.Skip(length);
    }
  }
  std::sort(tune.events.begin(), tune.events.end(),
            [](const Event& a, const Event& b) { return a.Place() < b.Place(); });

  // The channels as FluidSynth's reset leaves them, then each event in turn.
  std::array<int, 16> banks{};
  std::array<Presets, 16> now;
  for (int c = 0; c < 16; ++c) now[c] = {c == kDrumChannel ? PresetNumber{kDrumBank, 0} : PresetNumber{0, 0}};
  std::array<std::vector<Change>, 16> changes;
  std::vector<Note> notes;
  for (const Event& e : tune.events) {
    const int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
      case 0xB0:
        banks[channel] = e.second;
        break;
      case 0xC0: {
        Presets after = Selected(channel, banks[channel], e.first);
        changes[channel].push_back({e.tick, e.track, now[channel], after});
        now[channel] = std::move(after);
        break;
      }
      default:
        notes.push_back({e.tick, e.track, channel, {e.first, e.second}, now[channel]});
    }
  }

  std::array<Presets, 16> any;
  if (tune.exclusive)
    for (int c = 0; c < 16; ++c) any[c] = AnyOf(tune, c);
  PresetNotes played;
  const std::uint64_t slack = Slack(tune);
  for (const Note& note : notes) {
    Presets presets = tune.exclusive ? any[note.channel] : note.presets;
    const std::vector<Change>& nearby = changes[note.channel];
    const auto from = std::lower_bound(nearby.begin(), nearby.end(), note.tick - std::min(note.tick, slack),
                                       [](const Change& c, std::uint64_t tick) { return c.tick < tick; });
    for (auto change = from; change != nearby.end() && change->tick <= note.tick + slack; ++change) {
      if (change->track == note.track) continue;
      presets.insert(presets.end(), change->before.begin(), change->before.end());
      presets.insert(presets.end(), change->after.begin(), change->after.end());
    }
    for (const PresetNumber& preset : presets) played[preset].insert(note.played);
  }
  return played;
}

}  // namespace blivo
