/*
 * Maps a card value 1..32 to its letter cell, FirstHalf using cells 0..15 and SecondHalf 16..31;
 * under FirstHalf, 4 and 20 both give cell 3.
 */
#include "face.h"

#include "conversions.h"

namespace vorrelin {

Cell FaceFor(std::int16_t value, HalfOption half, CaseOption form) {
  const bool high = value > 16;
  std::int16_t cell;
  if (half == HalfOption::FirstHalf) {
    cell = high ? Sub16(value, 17) : Sub16(value, 1);
  } else {
    cell = high ? Sub16(value, 1) : Add16(value, 15);
  }
  Strip strip = Strip::Letters;
  if (form == CaseOption::LowerCase || (form == CaseOption::CapitalLower && high)) {
    strip = Strip::LowerCase;
  }
  return Cell{strip, cell};
}

}  // namespace vorrelin
