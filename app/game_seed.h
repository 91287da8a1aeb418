// Where the game's one random generator starts: from the clock, so every run
// mixes anew; or, for whoever must see a game again (a bug report, a test),
// from the number in the environment variable BLIVO_SEED.
#pragma once

#include <cstdint>

namespace blivo {

// A BLIVO_SEED that is not a decimal number from 0 to 4294967295 is ignored,
// with one line on standard error.
std::uint32_t GameSeed();

}  // namespace blivo
