#pragma once

#include <cstdint>

#include "picture.h"

namespace vorrelin {

enum class HalfOption : std::uint8_t { FirstHalf, SecondHalf };
enum class CaseOption : std::uint8_t { Capital, LowerCase, CapitalLower };

// The face a card of value 1..32 shows: the strip and cell 0..31 of its letter.
// Values v and v + 16 always get the same cell; under CapitalLower the low
// value takes the capital and the high value the lower-case form.
Cell FaceFor(std::int16_t value, HalfOption half, CaseOption form);

}  // namespace vorrelin
