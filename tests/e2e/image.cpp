/*
 * Operations on captured pictures: cropping copies pixels one at a time, the colour tests scan the
 * whole picture or a single row, hash folds every pixel into one number, save_png converts through
 * QImage, and the PrintTo overloads make gtest print colours and pictures compactly.
 */
#include "image.h"

#include <algorithm>
#include <ostream>

#include <QImage>

namespace e2e {

// r must lie wholly inside this picture, because at does no bounds check.
Image Image::crop(const Rect& r) const {
  Image out(r.width, r.height);
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      out.set(x, y, at(r.x + x, r.y + y));
    }
  }
  return out;
}

// An empty picture counts as all of any colour.
bool Image::all_of(Rgb c) const {
  return std::all_of(pixels_.begin(), pixels_.end(), [c](Rgb p) { return p == c; });
}

bool Image::row_all_of(int y, Rgb c) const {
  for (int x = 0; x < width_; ++x) {
    if (at(x, y) != c) {
      return false;
    }
  }
  return true;
}

std::uint64_t Image::hash() const {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::uint8_t byte) {
    h ^= byte;
    h *= 1099511628211ull;
  };
  // Only the pixels are mixed, red then green then blue, so the width and height do not enter the
  // hash.
  for (Rgb p : pixels_) {
    mix(p.r);
    mix(p.g);
    mix(p.b);
  }
  return h;
}

bool Image::save_png(const std::string& path) const {
  QImage out(width_, height_, QImage::Format_RGB888);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgb p = at(x, y);
      out.setPixel(x, y, qRgb(p.r, p.g, p.b));
    }
  }
  return out.save(QString::fromStdString(path), "PNG");
}

void PrintTo(Rgb c, std::ostream* os) {
  *os << "RGB(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

void PrintTo(const Image& image, std::ostream* os) {
  *os << image.width() << "x" << image.height() << " picture, hash " << std::hex << image.hash()
      << std::dec;
}

}  // namespace e2e
