#pragma once

#include <algorithm>

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vorrelin {

// Where a top-level window of this size goes: centred on `around`, then moved
// into `area`, the free part of the screen. Where it is larger than the area,
// its top left corner stays inside: a window without a title bar could not be
// dragged back.
inline QPoint PlaceWindow(const QSize& size, const QRect& around, const QRect& area) {
  auto place = [](int centred, int length, int first, int room) {
    return std::max(first, std::min(centred, first + room - length));
  };
  return {
      place(around.x() + (around.width() - size.width()) / 2, size.width(), area.x(), area.width()),
      place(around.y() + (around.height() - size.height()) / 2, size.height(), area.y(),
            area.height())};
}

}  // namespace vorrelin
