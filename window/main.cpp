#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <QApplication>
#include <QByteArray>

#include "form1.h"
#include "game_window.h"
#include "qt_runtime.h"

namespace {

// The program did not start: wrong arguments, or no window system to show the window on.
constexpr int kExitCannotStart = 2;
constexpr int kExitError = 1;

[[noreturn]] void CannotStart(const std::string& line) {
  std::fprintf(stderr, "vorrelin: %s\n", line.c_str());
  std::fflush(stderr);
  std::_Exit(kExitCannotStart);
}

[[noreturn]] void NoDisplay() {
  CannotStart("cannot open the display; set DISPLAY to a running X server");
}

// While the platform plugin connects, Qt's own messages are held back: a
// failure to connect is fatal in Qt and would abort with a core dump.
std::vector<std::string> heldMessages;

void HoldMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    heldMessages.push_back(message.toStdString());
    return;
  }
  // Qt's fatal message may name no cause: a failed X connection warns before it.
  auto aboutDisplay = [](const QString& text) {
    return text.contains(QStringLiteral("connect to display"), Qt::CaseInsensitive);
  };
  bool noDisplay = aboutDisplay(message);
  for (const std::string& held : heldMessages)
    noDisplay = noDisplay || aboutDisplay(QString::fromStdString(held));
  if (noDisplay)
    NoDisplay();
  for (const std::string& held : heldMessages)
    std::fprintf(stderr, "%s\n", held.c_str());
  CannotStart(message.trimmed().toStdString());
}

// The window places itself and its boxes, which a native Wayland client may
// not do: where an X display is at hand and the user chose no platform, the
// game runs on X (XWayland in a Wayland session).
void ChooseX11WhereAvailable() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
}

// Without a platform chosen, Qt uses X11 unless the session is a Wayland one.
bool NeedsX11Display() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty())
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  return platform.startsWith("xcb");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc > 1) {
    std::fprintf(stderr, "vorrelin: takes no arguments (got \"%s\")\n", argv[1]);
    return kExitCannotStart;
  }
  ChooseX11WhereAvailable();
  if (NeedsX11Display() && qEnvironmentVariableIsEmpty("DISPLAY"))
    NoDisplay();

  const QtMessageHandler previous = qInstallMessageHandler(HoldMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(previous);
  for (const std::string& message : heldMessages)
    std::fprintf(stderr, "%s\n", message.c_str());
  heldMessages.clear();

  vorrelin::UseWindowStyle();
  try {
    vorrelin::QtRuntime runtime;
    vorrelin::Form1 form(runtime);
    vorrelin::GameWindow window(form, runtime);
    window.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    vorrelin::QtRuntime::ShowError(nullptr, error);
    return kExitError;
  }
}
