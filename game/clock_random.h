#pragma once

#include <cstdint>
#include <random>

namespace vorrelin {

// Random values for dealing. Each Randomize() takes a fresh seed from a
// high-resolution clock mixed with a per-call counter, so two deals within
// one clock tick still differ.
class ClockRandom {
 public:
  using Clock = std::uint64_t (*)();
  // The clock's ticks since any fixed point; the default is the high-resolution clock.
  static std::uint64_t HighResolutionTicks();

  explicit ClockRandom(Clock clock = HighResolutionTicks);
  void Randomize();
  // 0 <= r < 1: 24 random bits scaled by 2^-24, exact in a float.
  float Rnd();

 private:
  Clock clock_;
  std::mt19937_64 engine_;
  std::uint64_t calls_ = 0;
};

}  // namespace vorrelin
