#include "system/ticks.h"

#include <chrono>
#include <thread>

namespace blivo {

void WaitTicks(std::uint32_t n, const TickSource& ticks, const Sleeper& sleep) {
  const std::uint32_t start = ticks();
  for (;;) {
    const std::uint32_t elapsed = ticks() - start;
    // "Passed" means strictly beyond: a wait that starts late in a tick still
    // lasts the full time.
    if (elapsed > n) return;
    sleep(n - elapsed + 1);
  }
}

namespace {

// A 32-bit counter of microseconds: it wraps every 71 minutes, far beyond any wait.
std::uint32_t MicrosecondCount() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void WaitMicroseconds(std::uint32_t n) {
  WaitTicks(n, MicrosecondCount, [](std::uint32_t left) { std::this_thread::sleep_for(std::chrono::microseconds(left)); });
}

}  // namespace

void BlockingDelay(std::uint32_t ms) {
  // An hour at a time: the counter holds a little over one.
  constexpr std::uint32_t kHour = 3'600'000;
  for (; ms > kHour; ms -= kHour) WaitMicroseconds(kHour * 1000u);
  WaitMicroseconds(ms * 1000u);
}

}  // namespace blivo
