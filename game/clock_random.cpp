#include "clock_random.h"

#include <chrono>

namespace vorrelin {

std::uint64_t ClockRandom::HighResolutionTicks() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

ClockRandom::ClockRandom(Clock clock) : clock_(clock) {
  Randomize();
}

void ClockRandom::Randomize() {
  const std::uint64_t ticks = clock_();
  const std::uint64_t call = ++calls_;
  std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                     static_cast<std::uint32_t>(call), static_cast<std::uint32_t>(call >> 32)};
  engine_.seed(seed);
}

float ClockRandom::Rnd() {
  // The top 24 bits: exact in a float, so the value never rounds up to 1.
  return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

}  // namespace vorrelin
