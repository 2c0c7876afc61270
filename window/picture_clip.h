#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <array>

#include "picture.h"

namespace vorrelin {

// A picture strip control: one strip picture and its 5 x 8 grid.
class PictureClip {
 public:
  // Loads a 720 x 540 strip (a resource path such as ":/strips/letters.png").
  // Throws RuntimeError naming the path when it is missing, unreadable or of another size.
  explicit PictureClip(const QString& path);
  // The 90 x 108 picture of cell n, 0..39, cut on first use and cached.
  // Throws RuntimeError outside 0..39.
  const QPixmap& GraphicCell(int n) const;

 private:
  QImage strip_;
  mutable std::array<QPixmap, kStripCells> cells_;
};

}  // namespace vorrelin
