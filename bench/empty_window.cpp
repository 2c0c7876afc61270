// A baseline for the start-up benchmark: an empty Qt window of the game
// window's size, shown and nothing else. It draws no text, so it never starts
// the font machinery; it shows what the toolkit costs before any text.

#include <QApplication>
#include <QWidget>

#include "design.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(vorrelin::design::kClientSize);
  window.show();
  return QApplication::exec();
}
