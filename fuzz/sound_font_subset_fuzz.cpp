// Any bytes as a sound font: the subset is made or refused, never read past
// the font's end, and a subset made is a whole RIFF file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "audio/sound_font_subset.h"

namespace {
const blivo::PresetNotes kWanted{{{0, 0}, {{21, 1}, {60, 64}, {108, 127}}},
                                 {{0, 19}, {{60, 100}}},
                                 {{8, 14}, {{0, 30}, {127, 90}}},
                                 {{128, 0}, {{36, 100}, {38, 80}}}};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string font(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto subset = blivo::MakeFontSubset(
      [&](std::uint64_t offset, std::size_t count, char* into) {
        if (offset > font.size() || count > font.size() - offset) return false;
        font.copy(into, count, offset);
        return true;
      },
      font.size(), kWanted, error);
  if (!subset) return error.empty() ? (std::abort(), 0) : 0;
  if (subset->samplesAt + subset->samplesSize > font.size()) std::abort();
  if (subset->head.compare(0, 4, "RIFF") != 0) std::abort();
  return 0;
}
