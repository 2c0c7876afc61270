// The baseline for the start-up benchmark: an empty Qt window of the game
// window's size, shown and nothing else.

#include <QApplication>
#include <QWidget>

namespace {

constexpr int kWidth = 759;
constexpr int kHeight = 680;

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(kWidth, kHeight);
  window.show();
  return QApplication::exec();
}
