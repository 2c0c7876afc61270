#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game_table.h"

namespace vorrelin {
namespace {

using testing::Table;

// The random value whose draw lands on card position p (deck box p + 1).
float DrawFor(double position) {
  return static_cast<float>(position / 32.0);
}

TEST(Deal, WritesEveryBoxWithAPermutationOfTheValuesAndReseedsFirst) {
  Table t;
  std::mt19937 engine(20240601);
  t.runtime.source = [&engine] { return static_cast<float>(engine() >> 8) / 16777216.0f; };
  for (int deal = 0; deal < 300; ++deal) {
    for (TextBox& box : t.form.txtLetter)
      box.Text = "x";
    const int draws = t.runtime.draws;
    t.form.ShuffleDeck();

    ASSERT_EQ(t.runtime.reseeds, deal + 1);
    EXPECT_EQ(t.runtime.drawsAtReseed.back(), draws);
    std::vector<int> seen(33, 0);
    for (const TextBox& box : t.form.txtLetter) {
      const int value = box.Text == "x" ? 0 : std::stoi(box.Text);
      ASSERT_TRUE(value >= 1 && value <= 32) << "deal " << deal << ": \"" << box.Text << '"';
      EXPECT_EQ(box.Text, std::to_string(value));
      ++seen[value];
    }
    for (int v = 1; v <= 32; ++v)
      ASSERT_EQ(seen[v], 1) << "deal " << deal << ", value " << v;
  }
}

// Value 1 takes position 5; value 2 hits it twice before it lands on 0; values
// 3..31 fill 1..30; value 32 misses three taken slots before the last free one.
TEST(Deal, DrawsOnATakenSlotAreRejected) {
  Table t;
  std::vector<float> draws{DrawFor(5), DrawFor(5), DrawFor(5.9), DrawFor(0)};
  testing::Deck want{};
  want[5] = 1;
  want[0] = 2;
  int value = 3;
  for (int p = 1; p <= 30; ++p) {
    if (p == 5)
      continue;
    draws.push_back(DrawFor(p));
    want[p] = value++;
  }
  for (double p : {0.0, 17.0, 30.5, 31.99})
    draws.push_back(DrawFor(p));
  want[31] = 32;
  t.runtime.randoms.assign(draws.begin(), draws.end());

  t.form.ShuffleDeck();
  EXPECT_EQ(t.Dealt(), want);
  EXPECT_EQ(t.runtime.draws, 37);
  EXPECT_TRUE(t.runtime.randoms.empty());
}

// idx = floor(32 r + 1) formed in double: r just below 1 lands in the last
// box, where single precision would round 32 r + 1 up to 33.
TEST(Deal, EveryDrawFallsInTheBoxOfItsThirtySecond) {
  struct Case {
    float r;
    int box;
  };
  const Case cases[] = {
      {0.0f, 1},         {std::nextafter(DrawFor(1), 0.0f), 1},
      {DrawFor(1), 2},   {std::nextafter(0.5f, 0.0f), 16},
      {0.5f, 17},        {DrawFor(31), 32},
      {0.99999994f, 32},
  };
  for (const Case& c : cases) {
    Table t;
    t.runtime.randoms = {c.r};
    t.form.ShuffleDeck();
    EXPECT_EQ(t.form.txtLetter(c.box).Text, "1") << "r = " << c.r;
  }
}

}  // namespace
}  // namespace vorrelin
