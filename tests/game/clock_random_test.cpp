#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "clock_random.h"
#include "clock_runtime.h"
#include "form1.h"
#include "runtime.h"

namespace vorrelin {
namespace {

// Every value is a whole number of 2^-24 steps below 2^24 of them, so none can
// round up to 1.
TEST(ClockRandom, ValuesLieInZeroToOneAndSpanIt) {
  constexpr double kSteps = 16777216.0;
  ClockRandom random;
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 1'000'000; ++i) {
    const float r = random.Rnd();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    const double steps = static_cast<double>(r) * kSteps;
    ASSERT_EQ(steps, std::floor(steps)) << r;
    ASSERT_LT(steps, kSteps);
    ASSERT_LE(std::floor(static_cast<double>(r) * 32.0 + 1.0), 32.0);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_LT(lowest, 1e-4f);
  EXPECT_GT(highest, 1.0f - 1e-4f);
}

TEST(ClockRandom, ReseedsInQuickSuccessionStartNewSequences) {
  // The real clock, and a clock that never ticks: reseeds within one tick must differ too.
  for (ClockRandom::Clock clock :
       {&ClockRandom::HighResolutionTicks, +[]() -> std::uint64_t { return 42; }}) {
    ClockRandom random(clock);
    std::set<std::array<float, 4>> sequences;
    for (int i = 0; i < 1000; ++i) {
      random.Randomize();
      sequences.insert({random.Rnd(), random.Rnd(), random.Rnd(), random.Rnd()});
    }
    EXPECT_EQ(sequences.size(), 1000u);
  }
}

// Deals follow each other far faster than any clock tick to be relied on,
// yet each is new, and every value lands on every position about equally
// often. The bounds are many standard deviations wide.
TEST(ClockRandom, BackToBackDealsDifferAndSpreadEvenly) {
  constexpr int kDeals = 20000;
  testing::ClockRuntime runtime;
  Form1 form(runtime);
  std::array<std::array<int, kCardCount>, kCardCount + 1> count{};
  std::set<std::string> deals;
  for (int deal = 0; deal < kDeals; ++deal) {
    form.ShuffleDeck();
    std::string key;
    for (int p = 0; p < kCardCount; ++p) {
      const int value = std::stoi(form.txtLetter(p + 1).Text);
      ++count[value][p];
      key += static_cast<char>(value);
    }
    deals.insert(key);
  }
  EXPECT_EQ(deals.size(), static_cast<std::size_t>(kDeals));

  // Each cell: mean 625, standard deviation about 25. The chi-square sum of
  // the 1024 cells has about 961 degrees of freedom, standard deviation about 44.
  constexpr double kExpected = static_cast<double>(kDeals) / kCardCount;
  double chiSquare = 0.0;
  for (int v = 1; v <= kCardCount; ++v) {
    for (int p = 0; p < kCardCount; ++p) {
      const double o = count[v][p];
      EXPECT_NEAR(o, kExpected, 200.0) << "value " << v << " at position " << p;
      chiSquare += (o - kExpected) * (o - kExpected) / kExpected;
    }
  }
  EXPECT_LT(chiSquare, 1500.0);
}

}  // namespace
}  // namespace vorrelin
