/*
 * Chooses the random seed: `BLIVO_SEED` when it is a whole decimal `uint32`, otherwise the system
 * clock's tick count cut to 32 bits.
 */
#include "app/game_seed.h"

#include <chrono>
#include <charconv>
#include <cstdlib>
#include <string>

#include "system/report.h"

namespace blivo {

std::uint32_t GameSeed() {
  if (const char* given = std::getenv("BLIVO_SEED"); given && *given) {
    const std::string text = given;
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // A sign, an overflow or trailing text such as "12x" fails this check.
    if (error == std::errc() && end == text.data() + text.size()) return seed;
    ReportProblem("BLIVO_SEED=" + text + " is no number from 0 to 4294967295; the game mixes from the clock");
  }
  return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace blivo
