#include "clock_random.h"

#include <chrono>

namespace vorrelin {
namespace {

// splitmix64: a tiny generator with good output from any seed, the same on every platform.
std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

std::uint64_t ClockRandom::HighResolutionTicks() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

ClockRandom::ClockRandom(Clock clock) : clock_(clock) {
  Randomize();
}

void ClockRandom::Randomize() {
  std::uint64_t mix = clock_() ^ (++calls_ * 0xD1B54A32D192ED03ull);
  state_ = SplitMix(mix);
}

float ClockRandom::Rnd() {
  return static_cast<float>(SplitMix(state_) >> 40) * (1.0f / 16777216.0f);
}

}  // namespace vorrelin
