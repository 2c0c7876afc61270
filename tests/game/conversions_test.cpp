/*
 * Pins down the numeric helpers the game code relies on. Val reads the leading number of a text
 * and gives 0 when there is none. CDbl accepts only a complete decimal text and throws
 * RuntimeError otherwise. CInt and Int16Floor round or floor into 16 bits and throw when out of
 * range. Str and StrWhole write decimal text. Add16, Sub16 and AddChecked throw on overflow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "conversions.h"
#include "runtime.h"

namespace vorrelin {
namespace {

// NaN and the infinities feed the cases that must throw.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();

TEST(Val, TakesTheNumberAtTheStartOfTheText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"16", 16},    {"0", 0},   {"", 0},    {"   7", 7},   {"\t9", 9},
      {"12abc", 12}, {"abc", 0}, {"-3", -3}, {"2.5x", 2.5}, {"32767", 32767},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(CDbl, TakesOnlyAWholeDecimalText) {
  EXPECT_EQ(CDbl("16"), 16);
  EXPECT_EQ(CDbl("0"), 0);
  EXPECT_EQ(CDbl("-4.5"), -4.5);
  for (const char* text : {"", "x", "1x", ".", "-"}) {
    EXPECT_THROW(CDbl(text), RuntimeError) << '"' << text << '"';
  }
}

TEST(CInt, RoundsToTheNearestSixteenBitIntegerTiesToEven) {
  const struct {
    double in;
    std::int16_t out;
  } cases[] = {
      {1, 1},   {32, 32},   {2.5, 2},         {3.5, 4},           {-2.5, -2},
      {0.4, 0}, {-0.6, -1}, {32767.4, 32767}, {-32768.5, -32768},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CInt(c.in), c.out) << c.in;
  for (double bad : {32767.5, -32768.6, 40000.0, kNaN, kInf, -kInf}) {
    EXPECT_THROW(CInt(bad), RuntimeError) << bad;
  }
}

TEST(Int16Floor, TakesTheFloorInSixteenBits) {
  const struct {
    double in;
    std::int16_t out;
  } cases[] = {
      {1, 1}, {32.999999, 32}, {1.0000001, 1}, {-0.5, -1}, {32767.9, 32767}, {-32768, -32768},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Int16Floor(c.in), c.out) << c.in;
  for (double bad : {32768.0, -32768.5, kNaN, kInf}) {
    EXPECT_THROW(Int16Floor(bad), RuntimeError) << bad;
  }
}

TEST(Str, WritesDecimalDigits) {
  EXPECT_EQ(Str(1), "1");
  EXPECT_EQ(Str(32), "32");
  EXPECT_EQ(Str(0), "0");
  EXPECT_EQ(Str(-5), "-5");
  EXPECT_EQ(Str(32767), "32767");
  EXPECT_EQ(Str(-32768), "-32768");
}

TEST(StrWhole, WritesWholeNumbersWithoutPointOrExponent) {
  EXPECT_EQ(StrWhole(0), "0");
  EXPECT_EQ(StrWhole(-0.0), "0");
  EXPECT_EQ(StrWhole(16), "16");
  EXPECT_EQ(StrWhole(1e15), "1000000000000000");
  // 9.3e18 is a whole number but lies above the signed 64-bit maximum, about 9.22e18.
  for (double bad : {1.5, -0.25, kNaN, kInf, 9.3e18}) {
    EXPECT_THROW(StrWhole(bad), RuntimeError) << bad;
  }
}

// A counter passes through both text-to-number services and back unchanged.
TEST(StrWhole, CounterTextRoundTrips) {
  std::string text = "0";
  for (int n = 1; n <= 2000; ++n) {
    // Each step runs Val, then AddChecked, then StrWhole. After n steps the text must be exactly
    // the decimal n, and CDbl must read it back.
    text = StrWhole(AddChecked(Val(text), 1.0));
    ASSERT_EQ(text, std::to_string(n));
    ASSERT_EQ(CDbl(text), n);
  }
}

TEST(CheckedArithmetic, ThrowsOnOverflow) {
  EXPECT_EQ(Add16(32766, 1), 32767);
  EXPECT_EQ(Add16(-32767, -1), -32768);
  EXPECT_EQ(Sub16(3, 19), -16);
  EXPECT_EQ(Sub16(19, 3), 16);
  EXPECT_EQ(Sub16(-32767, 1), -32768);
  EXPECT_THROW(Add16(32767, 1), RuntimeError);
  EXPECT_THROW(Add16(-32768, -1), RuntimeError);
  EXPECT_THROW(Sub16(-32768, 1), RuntimeError);
  EXPECT_THROW(Sub16(32767, -1), RuntimeError);
  // 0 - (-32768) would be 32768, one past the 16-bit maximum.
  EXPECT_THROW(Sub16(0, -32768), RuntimeError);

  EXPECT_EQ(AddChecked(15, 1), 16);
  // kMax + kMax overflows to infinity.
  EXPECT_THROW(AddChecked(kMax, kMax), RuntimeError);
  EXPECT_THROW(AddChecked(kInf, 1), RuntimeError);
  EXPECT_THROW(AddChecked(kNaN, 1), RuntimeError);
}

}  // namespace
}  // namespace vorrelin
