#include "message_box.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QStyleOptionTitleBar>
#include <QWindow>

#include "placement.h"

namespace vorrelin {
namespace {

// The raised edge around the box, as the style draws a window's frame.
constexpr int kFrameWidth = 2;
// Room left beside the title in its place, so that the style never elides it.
constexpr int kTitlePadding = 8;

}  // namespace

TitleBar::TitleBar(QWidget* box) : QWidget(box) {
  setObjectName(QStringLiteral("TitleBar"));
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  setFont(font);
  const QStyleOptionTitleBar option = Option();
  setFixedHeight(style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this));
}

// The system menu's place holds the icon; the style offers the close button
// only beside a system menu.
QStyleOptionTitleBar TitleBar::Option() const {
  QStyleOptionTitleBar option;
  option.initFrom(this);
  option.text = window()->windowTitle();
  option.icon = window()->windowIcon();
  option.titleBarFlags =
      Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  option.subControls =
      QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
  option.titleBarState = window()->windowState();
  if (window()->isActiveWindow()) {
    option.state |= QStyle::State_Active;
    option.titleBarState |= QStyle::State_Active;
    option.palette.setCurrentColorGroup(QPalette::Active);
  } else {
    option.palette.setCurrentColorGroup(QPalette::Inactive);
  }
  if (closePressed_) {
    option.activeSubControls = QStyle::SC_TitleBarCloseButton;
    option.state |= QStyle::State_Sunken;
  }
  return option;
}

QRect TitleBar::labelRect() const {
  const QStyleOptionTitleBar option = Option();
  return style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, this);
}

QRect TitleBar::closeButtonRect() const {
  const QStyleOptionTitleBar option = Option();
  return style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton,
                                 this);
}

// The label's place grows with the bar, everything else keeps its size.
int TitleBar::widthForTitle() const {
  const int title = fontMetrics().horizontalAdvance(window()->windowTitle());
  return width() - labelRect().width() + title + kTitlePadding;
}

bool TitleBar::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
    update();
  return QWidget::event(event);
}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QStyleOptionTitleBar option = Option();
  style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, this);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  if (closeButtonRect().contains(event->position().toPoint())) {
    closePressed_ = true;
    update();
  } else {
    dragFrom_ = event->globalPosition().toPoint() - window()->pos();
  }
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
  if (dragFrom_ && (event->buttons() & Qt::LeftButton))
    window()->move(event->globalPosition().toPoint() - *dragFrom_);
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  dragFrom_.reset();
  if (!closePressed_)
    return;
  closePressed_ = false;
  update();
  if (closeButtonRect().contains(event->position().toPoint()))
    window()->close();
}

GameMessageBox::GameMessageBox(Icon icon, const QString& title, const QString& text,
                               StandardButtons buttons, QWidget* parent)
    : QMessageBox(icon, title, text, buttons, parent), titleBar_(new TitleBar(this)) {
  // The flags go last: QMessageBox sets its own, also when the modality is set.
  setWindowModality(Qt::ApplicationModal);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setTextFormat(Qt::PlainText);
  setContentsMargins(kFrameWidth, kFrameWidth + titleBar_->height(), kFrameWidth, kFrameWidth);
}

void GameMessageBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);  // sizes the box to its text
  PlaceTitleBar();
  const int wanted = titleBar_->widthForTitle() + 2 * kFrameWidth;
  if (width() < wanted)
    setFixedSize(wanted, height());
  Centre();
  opened_.start();
  // Mouse input reaches the box's widgets through its window: stopped there, an
  // early press neither answers nor moves the focus off the default button.
  windowHandle()->installEventFilter(this);
}

// Qt's own placement allows for a window manager's frame that this box does
// not have, and so sits above the owner's centre.
void GameMessageBox::Centre() {
  const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  const QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
  const QRect area = screen->availableGeometry();
  const bool ownerShown = owner != nullptr && owner->isVisible() &&
                          screen->geometry().contains(owner->geometry().center());
  move(PlaceWindow(size(), ownerShown ? owner->geometry() : area, area));
}

void GameMessageBox::resizeEvent(QResizeEvent* event) {
  QMessageBox::resizeEvent(event);
  PlaceTitleBar();
}

void GameMessageBox::PlaceTitleBar() {
  titleBar_->setGeometry(kFrameWidth, kFrameWidth, width() - 2 * kFrameWidth, titleBar_->height());
}

void GameMessageBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.lineWidth = kFrameWidth;
  style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, &painter, this);
}

bool GameMessageBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
        if (opened_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
          return true;
        break;
      default:
        break;
    }
  }
  return QMessageBox::eventFilter(watched, event);
}

}  // namespace vorrelin
