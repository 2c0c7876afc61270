#include "picture_clip.h"

#include <QImageReader>
#include <QRect>
#include <QSize>

#include <string>

#include "runtime.h"

namespace vorrelin {

PictureClip::PictureClip(const QString& path) {
  QImageReader reader(path);
  const auto fail = [&path](const QString& reason) {
    return RuntimeError("Cannot load picture strip " + path.toStdString() + ": " +
                        reason.toStdString());
  };
  // The header alone tells the size; check it before decoding the pixels.
  const QSize size = reader.size();
  if (size.isValid() && size != QSize(kStripWidth, kStripHeight)) {
    throw fail(QStringLiteral("it is %1 x %2 pixels, not %3 x %4")
                   .arg(size.width())
                   .arg(size.height())
                   .arg(kStripWidth)
                   .arg(kStripHeight));
  }
  if (!reader.read(&strip_)) {
    throw fail(reader.errorString());
  }
  if (strip_.size() != QSize(kStripWidth, kStripHeight)) {
    throw fail(QStringLiteral("it is not %1 x %2 pixels").arg(kStripWidth).arg(kStripHeight));
  }
}

const QPixmap& PictureClip::GraphicCell(int n) const {
  if (n < 0 || n >= kStripCells) {
    throw RuntimeError("Invalid picture strip cell " + std::to_string(n));
  }
  QPixmap& cell = cells_[static_cast<std::size_t>(n)];
  if (cell.isNull()) {
    const QRect rect((n % kStripColumns) * kCellWidth, (n / kStripColumns) * kCellHeight,
                     kCellWidth, kCellHeight);
    cell = QPixmap::fromImage(strip_.copy(rect));
  }
  return cell;
}

}  // namespace vorrelin
