#pragma once

// Number and text conversions and checked arithmetic of the form runtime.
// Every failed check throws RuntimeError.

#include <cstdint>
#include <string>
#include <string_view>

namespace vorrelin {

// The decimal number at the start of a text (leading blanks skipped); 0 when there is none.
double Val(std::string_view text);
// The whole text as a number; throws on anything that is not a decimal number.
double CDbl(std::string_view text);
// Nearest 16-bit integer, ties to even; throws outside the 16-bit range or on NaN.
std::int16_t CInt(double value);
// Floor as a 16-bit integer; throws outside the 16-bit range or on NaN.
std::int16_t Int16Floor(double value);
// Decimal digits of an integer, "-" first when negative.
std::string Str(std::int16_t value);
// Decimal digits of a whole double with no blank, point or exponent; throws
// when the value is not whole or beyond what a 64-bit integer holds.
std::string StrWhole(double value);

std::int16_t Add16(std::int16_t a, std::int16_t b);
std::int16_t Sub16(std::int16_t a, std::int16_t b);
// a + b, throwing on an invalid or overflowing result.
double AddChecked(double a, double b);

}  // namespace vorrelin
