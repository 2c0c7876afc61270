/*
 * Paints the program icon as a window seen at an angle. Each part is drawn as a rectangle in a
 * unit square, and one perspective transform maps that square onto the four corner points scaled
 * to the icon's pixels, so the frame, gradients and buttons all skew together. Parts are painted
 * back to front: shadow, frame, title bar, client area, buttons, then the outline.
 */
#include "icon.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "constants.h"

namespace vorrelin::strips {
namespace {

// The window's own coordinates; quadToQuad pairs these corners in order with kIconWindowCorners,
// so both must run clockwise from the top left.
const QPolygonF kUnitSquare({{0, 0}, {1, 0}, {1, 1}, {0, 1}});

}  // namespace

QImage PaintIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  image.fill(Qt::transparent);

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QTransform toIcon;
  QTransform::quadToQuad(kUnitSquare,
                         QTransform::fromScale(size, size)
                             .map(QPolygonF(kIconWindowCorners.begin(), kIconWindowCorners.end())),
                         toIcon);
  // Both scale with the icon but never drop below one pixel: size 16 gives outline 0.33 and shadow
  // round(0.48) = 0, both raised to 1; size 256 gives 5.33 and 8.
  const double outline = std::max(1.0, size * kIconOutlineWidth);
  const double shadowOffset = std::max(1.0, std::round(size * kIconShadowShift));

  painter.setPen(Qt::NoPen);
  // The translation is applied after toIcon, so the shadow shifts by whole pixels down and right
  // instead of by a skewed fraction of the window.
  painter.setTransform(toIcon * QTransform::fromTranslate(shadowOffset, shadowOffset));
  painter.setBrush(QColor::fromRgba(kIconShadow));
  painter.drawRect(QRectF(0, 0, 1, 1));

  painter.setTransform(toIcon);
  painter.setBrush(QColor(kIconFrameColour));
  painter.drawRect(QRectF(0, 0, 1, 1));

  QLinearGradient title(0, 0, 1, 0);
  title.setColorAt(0, QColor(kIconTitleLeft));
  title.setColorAt(1, QColor(kIconTitleRight));
  painter.setBrush(title);
  painter.drawRect(
      QRectF(kIconFrame, kIconFrame, 1 - 2 * kIconFrame, kIconTitleBarBottom - kIconFrame));

  QLinearGradient client(0, kIconTitleBarBottom, 0, 1);
  client.setColorAt(0, QColor(kIconClientTop));
  client.setColorAt(1, QColor(kIconClientBottom));
  painter.setBrush(client);
  painter.drawRect(QRectF(kIconFrame, kIconTitleBarBottom, 1 - 2 * kIconFrame,
                          1 - kIconFrame - kIconTitleBarBottom));

  if (size >= kIconSmallestWithButtons) {
    // Buttons are centred in the title bar and laid right to left from the inner frame edge: top =
    // 0.05 + (0.25 - 0.05 - 0.11) / 2 = 0.095, and the first button starts at 0.807.
    const double top = kIconFrame + (kIconTitleBarBottom - kIconFrame - kIconButtonSize) / 2;
    painter.setBrush(QColor(kIconButton));
    for (int i = 1; i <= kIconButtons; ++i) {
      const double left = 1 - kIconFrame - i * kIconButtonPitch;
      painter.drawRect(QRectF(left, top, kIconButtonSize, kIconButtonSize));
    }
  }

  QPen pen(QColor(kIconOutline), outline);
  pen.setCosmetic(true);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The outline is stroked in pixel coordinates over the mapped corners, so its width is the pixel
  // width computed above and is not distorted by the perspective.
  painter.resetTransform();
  painter.drawPolygon(toIcon.map(kUnitSquare));
  return image;
}

}  // namespace vorrelin::strips
