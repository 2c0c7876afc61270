#include "qt_runtime.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "game_window.h"
#include "message_box.h"

namespace vorrelin {
namespace {

// The button-set value's fields and the codes of the pressed button.
constexpr std::int32_t kButtonsField = 0x0F;
constexpr std::int32_t kIconField = 0xF0;
constexpr std::int32_t kNoIcon = 0;
constexpr std::int32_t vbOK = 1;
constexpr std::int32_t vbNo = 7;

QString FromGame(std::string_view text) {
  QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return result;
}

}  // namespace

std::int32_t QtRuntime::MsgBox(std::string_view prompt, std::int32_t buttons,
                               std::string_view title) {
  const std::int32_t set = buttons & kButtonsField;
  const std::int32_t icon = buttons & kIconField;
  const bool yesNo = set == vbYesNo;
  if ((set != vbOKOnly && !yesNo) || (icon != kNoIcon && icon != vbQuestion) ||
      (buttons & ~(kButtonsField | kIconField)) != 0) {
    throw RuntimeError("Invalid message box style");
  }

  if (window_ != nullptr)
    window_->Mirror(GameWindow::Repaint::Now);

  GameMessageBox box(icon == vbQuestion ? QMessageBox::Question : QMessageBox::NoIcon,
                     FromGame(title), FromGame(prompt),
                     yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, window_);
  box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
  box.exec();

  if (!yesNo)
    return vbOK;
  return box.clickedButton() == box.button(QMessageBox::Yes) ? vbYes : vbNo;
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
  quitting_ = true;
  LeaveEventLoop(code);
}

void QtRuntime::LeaveEventLoop(int code) {
  QCoreApplication::exit(code);
}

}  // namespace vorrelin
