/*
 * Loads a fixed-size PNG strip into a pixmap once and hands out cell rectangles and copies of
 * cells from it. The constructor checks the size twice, from the header and after decoding, and
 * throws RuntimeError naming the path on any failure. CellRect checks the index and turns
 * CellPlace's rectangle into a QRect, which GraphicCell copies out of the strip.
 */
#include "picture_clip.h"

#include <QImage>
#include <QImageReader>
#include <QSize>

#include <string>
#include <utility>

#include "runtime.h"

namespace vorrelin {

PictureClip::PictureClip(const QString& path) {
  // Read as PNG outright: detecting the format would load every image format plugin.
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  const auto fail = [&path](const QString& reason) {
    return RuntimeError("Cannot load picture strip " + path.toStdString() + ": " +
                        reason.toStdString());
  };
  // The header alone tells the size; check it before decoding the pixels.
  const QSize size = reader.size();
  // An invalid size means the header did not give one; the file is then decoded anyway and the
  // check below catches a wrong size.
  if (size.isValid() && size != QSize(kStripWidth, kStripHeight)) {
    throw fail(QStringLiteral("it is %1 x %2 pixels, not %3 x %4")
                   .arg(size.width())
                   .arg(size.height())
                   .arg(kStripWidth)
                   .arg(kStripHeight));
  }
  QImage strip;
  if (!reader.read(&strip)) {
    throw fail(reader.errorString());
  }
  // Catches a wrong size that the header did not reveal.
  if (strip.size() != QSize(kStripWidth, kStripHeight)) {
    throw fail(QStringLiteral("it is not %1 x %2 pixels").arg(kStripWidth).arg(kStripHeight));
  }
  strip_ = QPixmap::fromImage(std::move(strip));
}

QRect PictureClip::CellRect(int n) const {
  if (n < 0 || n >= kStripCells) {
    throw RuntimeError("Invalid picture strip cell " + std::to_string(n));
  }
  const StripRect cell = CellPlace(n);
  return {cell.x, cell.y, cell.width, cell.height};
}

QPixmap PictureClip::GraphicCell(int n) const {
  return strip_.copy(CellRect(n));
}

}  // namespace vorrelin
