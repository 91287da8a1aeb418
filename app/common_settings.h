// Section "common" of the settings store and the stored window position.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "puzzles/game_life.h"
#include "storage/settings_store.h"

namespace blivo {

// Variant 1 of every puzzle.
constexpr std::array<int, kPuzzleCount> FirstVariants() {
  std::array<int, kPuzzleCount> first{};
  first.fill(1);
  return first;
}

struct CommonSettings {
  int tongue = -1;
  int mode = 0;
  // Each puzzle's variant, under the key its row names; 1 for a puzzle without variants.
  std::array<int, kPuzzleCount> variants = FirstVariants();
  bool sound = true;
  bool music = true;
  bool operator==(const CommonSettings&) const = default;
};

// Reads the section with its defaults; variants are clamped into range and a
// puzzle number outside 0..3 falls back to Gripple.
CommonSettings ReadCommonSettings(const SettingsStore& store);
// Writes "mode", each variant's key in the puzzles' order ("hmode", "wmode"),
// "sound", "music", "tongue" in that order.
void WriteCommonSettings(SettingsStore& store, const CommonSettings& settings,
                         SettingsStore::Write how = SettingsStore::Write::Change);

struct WindowPlacement {
  int left, top, right, bottom;
};

// "200,flags,show state,left,top,right,bottom".
std::string FormatWindowPlacement(const WindowPlacement& placement);
// Only a value of exactly seven numbers starting with 200 is taken.
std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text);

}  // namespace blivo
