#pragma once

#include <cstdint>
#include <optional>

#include "runtime.h"

namespace vorrelin {

// The grid shared by both picture strips: 5 rows of 8 cells, 90 x 108 pixels each.
inline constexpr int kStripColumns = 8;
inline constexpr int kStripRows = 5;
inline constexpr int kCellWidth = 90;
inline constexpr int kCellHeight = 108;
inline constexpr int kStripWidth = kStripColumns * kCellWidth;  // 720
inline constexpr int kStripHeight = kStripRows * kCellHeight;   // 540
inline constexpr int kStripCells = kStripColumns * kStripRows;  // 40
inline constexpr std::int16_t kCardBackCell = 39;               // in pclpLetters

// A rectangle of a strip in pixels, from its top-left corner.
struct StripRect {
  int x;
  int y;
  int width;
  int height;
};

// Where cell n lies in its strip, the cells numbered row by row; n is not checked.
constexpr StripRect CellPlace(int n) {
  return {(n % kStripColumns) * kCellWidth, (n / kStripColumns) * kCellHeight, kCellWidth,
          kCellHeight};
}

enum class Strip : std::uint8_t { Letters, LowerCase };

// One cell of one strip.
struct Cell {
  Strip strip;
  std::int16_t index;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A card's picture: none (a blank card) or one strip cell.
using Picture = std::optional<Cell>;

// The game's side of a picture strip control: reading cell n gives the
// picture of that cell. The window turns it into pixels.
class PictureStrip {
 public:
  explicit constexpr PictureStrip(Strip strip) : strip_(strip) {}
  // Throws RuntimeError for a cell outside 0..39.
  Picture GraphicCell(std::int16_t n) const {
    if (n < 0 || n >= kStripCells)
      throw RuntimeError("Invalid picture strip cell");
    return Cell{strip_, n};
  }

 private:
  Strip strip_;
};

}  // namespace vorrelin
