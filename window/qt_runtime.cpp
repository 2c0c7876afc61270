/*
 * Implements the runtime's message box, end and random services on Qt. MsgBox checks the style
 * bits, refreshes the window, shows a modal GameMessageBox and maps the clicked button back to the
 * game's codes. An error shows a critical box and then quits. Quit sets quitting_ before leaving
 * the event loop through the overridable LeaveEventLoop. Random numbers come straight from
 * ClockRandom.
 */
#include "qt_runtime.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "game_window.h"
#include "message_box.h"

namespace vorrelin {
namespace {

// Decodes UTF-8 and turns each CRLF pair into one newline.
QString FromGame(std::string_view text) {
  QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return result;
}

}  // namespace

std::int32_t QtRuntime::MsgBox(std::string_view prompt, std::int32_t buttons,
                               std::string_view title) {
  // OK alone or Yes and No, each with or without the question icon: no other bit may be set.
  if ((buttons & ~(msgbox::YesNo | msgbox::Question)) != 0)
    throw RuntimeError("Invalid message box style");
  const bool yesNo = (buttons & msgbox::YesNo) != 0;
  const bool question = (buttons & msgbox::Question) != 0;

  // Repaints at once, since exec() below blocks until the box is answered.
  if (window_ != nullptr)
    window_->Mirror(GameWindow::Repaint::Now);

  GameMessageBox box(question ? QMessageBox::Question : QMessageBox::NoIcon, FromGame(title),
                     FromGame(prompt), yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                     window_);
  // Enter answers Yes, or OK, before the mouse is accepted.
  box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
  box.exec();

  if (!yesNo)
    return msgbox::Ok;
  // Any answer other than the Yes button, such as closing the box, counts as No.
  return box.clickedButton() == box.button(QMessageBox::Yes) ? msgbox::Yes : msgbox::No;
}

void QtRuntime::End() {
  Quit(0);
}

void QtRuntime::Randomize() {
  random_.Randomize();
}

float QtRuntime::Rnd() {
  return random_.Rnd();
}

void QtRuntime::ReportError(const std::exception& error) {
  ShowError(window_, error);
  Quit(1);
}

void QtRuntime::ShowError(QWidget* owner, const std::exception& error) {
  GameMessageBox box(QMessageBox::Critical, QStringLiteral("Vorrelin"),
                     QString::fromUtf8(error.what()), QMessageBox::Ok, owner);
  box.exec();
}

void QtRuntime::Quit(int code) {
  // Set first so that quitting() is already true once the event loop is told to exit.
  quitting_ = true;
  LeaveEventLoop(code);
}

void QtRuntime::LeaveEventLoop(int code) {
  QCoreApplication::exit(code);
}

}  // namespace vorrelin
