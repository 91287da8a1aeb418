#include "audio/tune_presets.h"

#include <array>
#include <set>

#include "audio/checked_bytes.h"
#include "audio/midi_length.h"

namespace blivo {

namespace {

constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;

// What the tune selects on one channel. With FluidSynth's default bank select
// style (GS) only controller 0 chooses a bank.
struct ChannelChoices {
  std::set<int> banks{0};
  std::set<int> programs{0};
  // A channel that plays no note needs no preset: without one it is silent
  // as it would be with one, and FluidSynth loads no samples for it.
  bool notes = false;
};

struct TuneChoices {
  std::array<ChannelChoices, 16> channels;
  // A system exclusive message may turn any channel into drums (GS rhythm part).
  bool exclusive = false;
};

void ReadTrack(std::string_view track, TuneChoices& choices) {
  CheckedBytes in(track);
  std::uint8_t running = 0;
  while (!in.done()) {
    in.Variable();
    std::uint8_t status = in.Byte();
    if (!in.ok()) return;
    if (status == 0xFF) {
      in.Byte();
      in.Skip(in.Variable());
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      choices.exclusive = true;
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
    ChannelChoices& channel = choices.channels[status & 0x0F];
    if (kind == 0xC0) channel.programs.insert(first & 0x7F);
    if (kind == 0x90) channel.notes = true;
    if (kind == 0xB0 && first == 0) channel.banks.insert(second & 0x7F);
  }
}

}  // namespace

PresetNumbers TunePresets(std::string_view midi) {
  TuneChoices choices;
  const std::string_view file = StandardMidiFile(midi);
  CheckedBytes in(file);
  if (in.Tag("MThd")) {
    in.Skip(in.Big(4));
    while (!in.done()) {
      const bool track = in.Tag("MTrk");
      if (!track) in.Skip(4);
      const std::uint32_t length = in.Big(4);
      if (!in.ok()) break;
      const std::size_t start = in.at();
      if (track) ReadTrack(file.substr(start, std::min<std::size_t>(length, file.size() - start)), choices);
      in.Skip(length);
    }
  }
  PresetNumbers presets;
  for (int c = 0; c < 16; ++c) {
    const ChannelChoices& channel = choices.channels[c];
    if (!channel.notes) continue;
    for (const int program : channel.programs) {
      if (c == kDrumChannel || choices.exclusive) presets.insert({kDrumBank, program}), presets.insert({kDrumBank, 0});
      // Bank 0 is among the banks: where a font lacks a bank's program, this is its stand-in.
      // Banks are ignored on the drum channel as far as we know; a preset too many costs nothing.
      for (const int bank : channel.banks) presets.insert({bank, program});
    }
  }
  return presets;
}

}  // namespace blivo
