/*
 * Turns text into numbers and back and does checked 16-bit and double arithmetic, and every failed
 * check throws RuntimeError. The 16-bit conversions share Narrow's range check, and AddChecked
 * rejects any sum that is not finite.
 */
#include "conversions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "runtime.h"

namespace vorrelin {
namespace {

[[noreturn]] void Overflow() {
  throw RuntimeError("Overflow");
}

// The negated test also rejects NaN, since every comparison with NaN is false: 32767.0 passes,
// while 32768.0 and NaN throw.
std::int16_t Narrow(double value) {
  if (!(value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max())) {
    Overflow();
  }
  return static_cast<std::int16_t>(value);
}

}  // namespace

double Val(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos)
    return 0.0;
  text.remove_prefix(start);
  double value = 0.0;
  // A failed parse leaves value at 0.0, and parsing stops at the first character that cannot
  // continue a fixed-format number, so "12abc" gives 12, "1e5" gives 1 and "abc" gives 0.
  std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return value;
}

double CDbl(std::string_view text) {
  double value = 0.0;
  auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // Unlike Val, leading blanks are not skipped, so " 5" throws just as "5x" does.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    throw RuntimeError("Type mismatch");
  }
  return value;
}

std::int16_t CInt(double value) {
  return Narrow(std::nearbyint(value));
}

std::int16_t Int16Floor(double value) {
  return Narrow(std::floor(value));
}

std::string Str(std::int16_t value) {
  char buffer[8];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string StrWhole(double value) {
  // 2^63 is the first double that no int64 holds.
  if (!(std::abs(value) < 9223372036854775808.0) || value != std::trunc(value)) {
    Overflow();
  }
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value));
  return std::string(buffer, result.ptr);
}

std::int16_t Add16(std::int16_t a, std::int16_t b) {
  std::int16_t sum;
  if (__builtin_add_overflow(a, b, &sum))
    Overflow();
  return sum;
}

std::int16_t Sub16(std::int16_t a, std::int16_t b) {
  std::int16_t difference;
  if (__builtin_sub_overflow(a, b, &difference))
    Overflow();
  return difference;
}

double AddChecked(double a, double b) {
  double sum = a + b;
  if (!std::isfinite(sum))
    Overflow();
  return sum;
}

}  // namespace vorrelin
