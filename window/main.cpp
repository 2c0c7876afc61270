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

constexpr int kExitNoDisplay = 2;
constexpr int kExitUsage = 2;
constexpr int kExitError = 1;

void NoDisplay() {
  std::fputs("vorrelin: cannot open the display; set DISPLAY to a running X server\n", stderr);
  std::fflush(stderr);
  std::_Exit(kExitNoDisplay);
}

// While the platform plugin connects, Qt's own messages are held back: a
// failure to connect is fatal in Qt and would abort with a core dump.
std::vector<std::string> heldMessages;

void HoldMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg)
    NoDisplay();
  heldMessages.push_back(message.toStdString());
}

bool UsesX11() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  return platform.isEmpty() || platform.startsWith("xcb");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc > 1) {
    std::fprintf(stderr, "vorrelin: takes no arguments (got \"%s\")\n", argv[1]);
    return kExitUsage;
  }
  if (UsesX11() && qEnvironmentVariableIsEmpty("DISPLAY"))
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
