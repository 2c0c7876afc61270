#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace e2e {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  Rect moved(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
  bool intersects(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  bool operator==(const Rgb&) const = default;
};

// Pixels read back from the X server, row by row.
class Image {
 public:
  Image() = default;
  Image(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const { return pixels_[y * width_ + x]; }
  void set(int x, int y, Rgb c) { pixels_[y * width_ + x] = c; }

  Image crop(const Rect& r) const;
  bool all_of(Rgb c) const;
  bool row_all_of(int y, Rgb c) const;
  // FNV-1a over the pixels: identical pictures, identical hashes.
  std::uint64_t hash() const;
  // Writes a PNG; returns false when the file cannot be written.
  bool save_png(const std::string& path) const;

  bool operator==(const Image&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

// How test failures print pixels: a colour as its RGB triple, a picture by its
// size and hash.
void PrintTo(Rgb c, std::ostream* os);
void PrintTo(const Image& image, std::ostream* os);

}  // namespace e2e
