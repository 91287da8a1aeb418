// The blocking wait that paces animations, on a counter of ticks.
#pragma once

#include <cstdint>
#include <functional>

namespace blivo {

using TickSource = std::function<std::uint32_t()>;
using Sleeper = std::function<void(std::uint32_t ticks)>;

// Blocks until the counter has passed start + n of its ticks. The difference
// is taken in unsigned 32-bit arithmetic, so a wrap-around of the counter
// during the wait changes nothing. Sleeps between readings instead of spinning.
void WaitTicks(std::uint32_t n, const TickSource& ticks, const Sleeper& sleep);

// Waits at least ms milliseconds; processes no window events. It counts in
// microseconds, so a wait lasts its time and hardly more: the frames of a
// turn keep to their pauses.
void BlockingDelay(std::uint32_t ms);

}  // namespace blivo
