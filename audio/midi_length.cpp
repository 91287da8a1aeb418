#include "audio/midi_length.h"

#include <algorithm>
#include <vector>

#include "audio/checked_bytes.h"

namespace blivo {

namespace {

struct Tempo {
  std::uint64_t tick;
  std::uint32_t microsecondsPerQuarter;
};

constexpr std::uint32_t kDefaultTempo = 500000;  // 120 quarters a minute

// One track's events; returns the tick of its end (its last event when the
// end-of-track mark is missing), or nothing for a track that cannot be read.
std::optional<std::uint64_t> ReadTrack(std::string_view track, std::vector<Tempo>& tempos) {
  CheckedBytes in(track);
  std::uint64_t tick = 0;
  std::uint8_t running = 0;
  while (!in.done()) {
    tick += in.Variable();
    std::uint8_t status = in.Byte();
    if (!in.ok()) return std::nullopt;
    if (status == 0xFF) {
      const std::uint8_t type = in.Byte();
      const std::uint32_t length = in.Variable();
      if (type == 0x2F) return tick;
      if (type == 0x51 && length == 3) {
        tempos.push_back({tick, in.Big(3)});
        continue;
      }
      in.Skip(length);
    } else if (status == 0xF0 || status == 0xF7) {
      in.Skip(in.Variable());
      running = 0;
    } else {
      int data = 0;
      if (status < 0x80) {
        // Running status: this byte is already the first data byte.
        if (!running) return std::nullopt;
        status = running;
        data = -1;
      }
      running = status;
      const std::uint8_t kind = status & 0xF0;
      data += kind == 0xC0 || kind == 0xD0 ? 1 : 2;
      in.Skip(static_cast<std::uint64_t>(data));
    }
    if (!in.ok()) return std::nullopt;
  }
  return tick;
}

}  // namespace

std::string_view StandardMidiFile(std::string_view file) {
  // RIFF, size, "RMID", then chunks; the "data" chunk holds the MIDI file.
  CheckedBytes in(file);
  if (!in.Tag("RIFF")) return file;
  in.Skip(4);
  if (!in.Tag("RMID")) return {};
  while (!in.done()) {
    const bool data = in.Tag("data");
    if (!data) in.Skip(4);
    const std::uint32_t size = in.Little32();
    if (!in.ok()) return {};
    if (data) return file.substr(in.at(), std::min<std::size_t>(size, file.size() - in.at()));
    in.Skip(size + (size & 1));
  }
  return {};
}

std::optional<std::chrono::milliseconds> MidiLength(std::string_view given) {
  const std::string_view file = StandardMidiFile(given);
  CheckedBytes in(file);
  if (!in.Tag("MThd")) return std::nullopt;
  const std::uint32_t headerLength = in.Big(4);
  if (headerLength < 6) return std::nullopt;
  in.Big(2);  // format
  const std::uint32_t tracks = in.Big(2);
  const std::uint32_t division = in.Big(2);
  in.Skip(headerLength - 6);
  if (!in.ok() || division == 0) return std::nullopt;

  std::vector<Tempo> tempos;
  std::uint64_t end = 0;
  std::uint32_t read = 0;
  while (read < tracks && !in.done()) {
    const bool track = in.Tag("MTrk");
    if (!track) in.Skip(4);
    const std::uint32_t length = in.Big(4);
    if (!in.ok()) return std::nullopt;
    const std::size_t start = in.at();
    in.Skip(length);
    // A file cut short has no known end.
    if (!in.ok()) return std::nullopt;
    if (!track) continue;
    const auto trackEnd = ReadTrack(file.substr(start, length), tempos);
    if (!trackEnd) return std::nullopt;
    end = std::max(end, *trackEnd);
    ++read;
  }
  if (read == 0) return std::nullopt;

  double microseconds = 0;
  if (division & 0x8000) {
    // Time code: frames a second and ticks a frame.
    const int frames = -static_cast<std::int8_t>(division >> 8);
    const int ticks = static_cast<int>(division & 0xFF);
    if (frames <= 0 || ticks == 0) return std::nullopt;
    microseconds = static_cast<double>(end) * 1e6 / (frames * ticks);
  } else {
    std::stable_sort(tempos.begin(), tempos.end(), [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    std::uint64_t tick = 0;
    std::uint32_t tempo = kDefaultTempo;
    for (const Tempo& change : tempos) {
      if (change.tick >= end) break;
      microseconds += static_cast<double>(change.tick - tick) * tempo / division;
      tick = change.tick;
      tempo = change.microsecondsPerQuarter;
    }
    microseconds += static_cast<double>(end - tick) * tempo / division;
  }
  // No time at all, or longer than a day, is no tune: its end is left to the synthesizer.
  if (microseconds < 1000 || microseconds > 86400e6) return std::nullopt;
  return std::chrono::milliseconds(static_cast<std::int64_t>(microseconds / 1000 + 0.5));
}

}  // namespace blivo
