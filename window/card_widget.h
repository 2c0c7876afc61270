#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "picture.h"

namespace vorrelin {

// One card of the table: a sunken box that shows a strip cell unscaled at its
// inner top left, clipped to its inner area, on a pale cyan ground. All 32
// cards share the object name "pbxLetter" and tell themselves apart by their
// Index property, as the elements of a control array do.
class CardWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Index READ index CONSTANT)

 public:
  CardWidget(int index, QWidget* parent);

  int index() const { return index_; }
  const Picture& picture() const { return picture_; }
  // The pixels of picture are the source part of strip; a null strip for no picture.
  void SetPicture(const Picture& picture, const QPixmap& strip, const QRect& source);

 signals:
  // A left-button press and release inside the card while it is enabled.
  void clicked();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const int index_;
  Picture picture_;
  QPixmap strip_;  // shared with every card that shows a cell of the strip
  QRect source_;
  bool pressed_ = false;
};

}  // namespace vorrelin
