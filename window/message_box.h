#pragma once

#include <optional>

#include <QElapsedTimer>
#include <QMessageBox>
#include <QWidget>

class QStyleOptionTitleBar;

namespace vorrelin {

// The caption of a message box, drawn by the style as a classic title bar:
// the program's icon, the title and a close button. A drag on it moves the box.
class TitleBar : public QWidget {
  Q_OBJECT

 public:
  explicit TitleBar(QWidget* box);

  // The style's places for the title and the close button at the bar's size.
  QRect labelRect() const;
  QRect closeButtonRect() const;
  // The narrowest bar that shows the whole title.
  int widthForTitle() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QStyleOptionTitleBar Option() const;

  bool closePressed_ = false;
  std::optional<QPoint> dragFrom_;  // the pointer's place in the box while dragged
};

// An application-modal message box of plain text as the platform shows one: framed by its own title
// bar, which offers only the close button (a window manager may add minimise and maximise buttons
// to a dialog it decorates), and wide enough for the whole title. For a double-click interval after
// it opens it ignores the mouse, so that the second click of a double-click meant for a card does
// not answer it unseen; the keyboard answers at once.
class GameMessageBox : public QMessageBox {
  Q_OBJECT

 public:
  GameMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                 QWidget* parent);

  TitleBar* titleBar() const { return titleBar_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void PlaceTitleBar();
  // Centres the box on its owner window, or on the screen when it has none or
  // the owner is off the screen.
  void Centre();

  TitleBar* titleBar_;
  QElapsedTimer opened_;
};

}  // namespace vorrelin
