// The clicks that solve the Oktopus a game seeded with BLIVO_SEED starts with,
// found on the puzzle code itself, so that a test can play a real game to its
// end and earn a time.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "puzzles/board.h"
#include "puzzles/oktopus.h"

namespace blivo::testing {

struct PlateClick {
  int plate, button;  // button 1 turns left, 3 right
};

// Each plate's number of left turns (0..7) that solves the board of `seed`,
// found plate by plate against the touching pairs already placed.
inline bool OktopusTurns(std::uint32_t seed, std::array<int, 9>& turns) {
  Randomize(seed);
  OktopusInit();  // what a game started on Oktopus does first with its seed
  std::function<bool(int)> fit = [&](int plate) {
    if (plate == 9) return OktopusIsSolved();
    for (int k = 0; k < 8; ++k, OktopusShiftLeft(plate)) {
      bool fits = true;
      for (const auto& [a, b] : OktopusPairs())
        if (std::max(a.plate, b.plate) == plate && OktopusPlates[a.plate][a.slot] != OktopusPlates[b.plate][b.slot])
          fits = false;
      turns[plate] = k;
      if (fits && fit(plate + 1)) return true;
    }
    return false;  // eight turns put the plate back as it was
  };
  return fit(0);
}

// The clicks for `seed`, each plate turned the shorter way; nothing when
// they would solve the board before the last click or take fewer than
// `fewest` clicks (a solve needs a while for the clock to count a time).
inline std::vector<PlateClick> OktopusSolution(std::uint32_t seed, std::size_t fewest = 6) {
  std::array<int, 9> turns{};
  if (!OktopusTurns(seed, turns)) return {};
  std::vector<PlateClick> clicks;
  for (int plate = 0; plate < 9; ++plate)
    for (int i = 0; i < std::min(turns[plate], 8 - turns[plate]); ++i)
      clicks.push_back({plate, turns[plate] <= 4 ? 1 : 3});
  Randomize(seed);
  OktopusInit();
  for (const PlateClick& c : clicks) {
    if (OktopusIsSolved()) return {};
    if (c.button == 1)
      OktopusShiftLeft(c.plate);
    else
      OktopusShiftRight(c.plate);
  }
  if (!OktopusIsSolved() || clicks.size() < fewest) return {};
  return clicks;
}

}  // namespace blivo::testing
