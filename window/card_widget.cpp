#include "card_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "design.h"

namespace vorrelin {

CardWidget::CardWidget(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setObjectName(QStringLiteral("pbxLetter"));
  setGeometry(design::CardRect(index));
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CardWidget::SetPicture(const Picture& picture, const QPixmap& strip, const QRect& source) {
  picture_ = picture;
  strip_ = strip;
  source_ = source;
  update();
}

// A modal box or a disabling ends a press: a release after it is no click.
bool CardWidget::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked ||
      (event->type() == QEvent::EnabledChange && !isEnabled())) {
    pressed_ = false;
  }
  return QWidget::event(event);
}

// Enabled or not, the card looks the same, and it never draws a focus mark.
void CardWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect outer = rect();
  const QRect inner = outer.adjusted(design::kCardBorder, design::kCardBorder, -design::kCardBorder,
                                     -design::kCardBorder);
  painter.fillRect(inner, design::kPaleCyan);
  if (!strip_.isNull()) {
    // The cell's top left part that fits the inner area.
    const QRect shown(source_.topLeft(), source_.size().boundedTo(inner.size()));
    painter.drawPixmap(inner.topLeft(), strip_, shown);
  }

  // Each ring: the shadow along the top and left, the light along the bottom
  // and right, the light owning the two corners where they meet.
  auto ring = [&painter](const QRect& r, const QColor& shadow, const QColor& light) {
    painter.fillRect(r.left(), r.top(), r.width() - 1, 1, shadow);
    painter.fillRect(r.left(), r.top(), 1, r.height() - 1, shadow);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, light);
    painter.fillRect(r.right(), r.top(), 1, r.height(), light);
  };
  ring(outer, design::kEdgeOuterShadow, design::kEdgeOuterLight);
  ring(outer.adjusted(1, 1, -1, -1), design::kEdgeInnerShadow, design::kEdgeInnerLight);
}

void CardWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    pressed_ = true;
}

void CardWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_)
    return;
  pressed_ = false;
  if (rect().contains(event->position().toPoint()))
    emit clicked();
}

}  // namespace vorrelin
