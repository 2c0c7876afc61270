#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>

#include "picture.h"

namespace vorrelin {

// A picture strip control: one strip picture and its 5 x 8 grid. Cells are
// drawn straight from the strip, so it is held once, ready to draw.
class PictureClip {
 public:
  // Loads a 720 x 540 PNG strip (a resource path such as ":/strips/letters.png").
  // Throws RuntimeError naming the path when it is missing, unreadable, not a
  // PNG or of another size.
  explicit PictureClip(const QString& path);

  const QPixmap& pixmap() const { return strip_; }
  // Where the 90 x 108 cell n, 0..39, lies in the strip, the cells numbered
  // row by row. Throws RuntimeError outside 0..39.
  QRect CellRect(int n) const;
  // A copy of the pixels of cell n. Throws RuntimeError outside 0..39.
  QPixmap GraphicCell(int n) const;

 private:
  QPixmap strip_;
};

}  // namespace vorrelin
