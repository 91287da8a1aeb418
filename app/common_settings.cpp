/*
 * Reads and writes the settings section "common" and the stored window placement. Reading fills in
 * defaults, falls back to puzzle 0 for an unknown puzzle number and clamps each variant into its
 * puzzle's range. Writing stores the same keys. A placement is written as
 * "200,0,1,left,top,right,bottom", and parsing accepts only exactly seven comma-separated integers
 * within plus or minus one million, the first being 200.
 */
#include "app/common_settings.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "puzzles/board.h"
#include "puzzles/puzzle_rows.h"

namespace blivo {

namespace {

constexpr const char* kSection = "common";

// A variant outside the puzzle's own range is taken as the nearest one in it.
int ReadVariant(const SettingsStore& store, int mode) {
  const PuzzleRow& row = PuzzleRowOf(mode);
  // With a `variantCount` of 3, a stored 7 becomes 3 and a stored 0 becomes 1.
  return std::clamp(store.readInt(kSection, row.variantKey, 1), 1, row.variantCount);
}

}  // namespace

CommonSettings ReadCommonSettings(const SettingsStore& store) {
  CommonSettings s;
  s.tongue = store.readInt(kSection, "tongue", -1);
  // The puzzle number indexes every per-puzzle table; anything else is Gripple.
  s.mode = store.readInt(kSection, "mode", 0);
  if (s.mode < 0 || s.mode >= kPuzzleCount) s.mode = 0;
  for (int mode = 0; mode < kPuzzleCount; ++mode)
    if (PuzzleRowOf(mode).variantKey) s.variants[mode] = ReadVariant(store, mode);
  s.sound = store.readBool(kSection, "sound", true);
  s.music = store.readBool(kSection, "music", true);
  return s;
}

void WriteCommonSettings(SettingsStore& store, const CommonSettings& s, SettingsStore::Write how) {
  store.writeInt(kSection, "mode", s.mode, how);
  for (int mode = 0; mode < kPuzzleCount; ++mode)
    if (const char* key = PuzzleRowOf(mode).variantKey) store.writeInt(kSection, key, s.variants[mode], how);
  store.writeBool(kSection, "sound", s.sound, how);
  store.writeBool(kSection, "music", s.music, how);
  store.writeInt(kSection, "tongue", s.tongue, how);
}

std::string FormatWindowPlacement(const WindowPlacement& p) {
  // Flags 0 and show state 1: a normally shown window.
  std::ostringstream out;
  out << "200,0,1," << p.left << ',' << p.top << ',' << p.right << ',' << p.bottom;
  return out.str();
}

std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text) {
  std::vector<long long> items;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    try {
      std::size_t used = 0;
      const long long value = std::stoll(item, &used);
      // `stoll` skips leading whitespace; after the number only spaces or tabs may follow, so
      // "12x" is rejected.
      if (item.find_first_not_of(" \t", used) != std::string::npos) return std::nullopt;
      // The bound keeps each value safely inside `int` for the casts below.
      if (value < -1000000 || value > 1000000) return std::nullopt;
      items.push_back(value);
    } catch (...) {
      return std::nullopt;
    }
  }
  // `getline` yields no item after a final comma, so without this check "…,7," would still count
  // seven items.
  if (!text.empty() && text.back() == ',') return std::nullopt;
  if (items.size() != 7 || items[0] != 200) return std::nullopt;
  // Items 1 and 2, the flags and show state, are checked as numbers but otherwise not used.
  return WindowPlacement{static_cast<int>(items[3]), static_cast<int>(items[4]),
                         static_cast<int>(items[5]), static_cast<int>(items[6])};
}

}  // namespace blivo
