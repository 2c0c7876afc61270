#pragma once

#include <cstdint>
#include <functional>
#include <numeric>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "card_widget.h"
#include "form1.h"
#include "game_window.h"
#include "qt_runtime.h"

namespace vorrelin::testing {

// The Qt runtime with a known deal and a recorded program end, so that a test
// keeps running where the game would end.
class TestRuntime : public QtRuntime {
 public:
  std::int32_t MsgBox(std::string_view prompt, std::int32_t buttons,
                      std::string_view title) override {
    ++boxes;
    return QtRuntime::MsgBox(prompt, buttons, title);
  }
  void Randomize() override { next_ = 0; }
  // Puts value n at card position deal[n - 1]: one draw per value.
  float Rnd() override {
    if (broken)
      return 1.0f;
    const int position = deal[next_++ % deal.size()];
    return static_cast<float>(position) / 32.0f;
  }
  void LeaveEventLoop(int code) override { quits.push_back(code); }

  // By default value n lies at position n - 1: card i and card i + 16 are a pair.
  std::vector<int> deal = [] {
    std::vector<int> identity(kCardCount);
    std::iota(identity.begin(), identity.end(), 0);
    return identity;
  }();
  bool broken = false;  // draws 1.0, outside [0, 1): the deal fails
  int boxes = 0;
  std::vector<int> quits;

 private:
  std::size_t next_ = 0;
};

// The window with the game and a test runtime behind it.
struct Harness {
  TestRuntime runtime;
  Form1 form{runtime};
  GameWindow window{form, runtime};

  QWidget* client() const { return window.clientArea(); }

  template <typename Widget = QWidget>
  Widget* control(const char* name) const {
    return window.findChild<Widget*>(QString::fromLatin1(name));
  }

  // Cards share the object name "pbxLetter" and carry their position as Index.
  CardWidget* card(int index) const {
    for (CardWidget* card : window.findChildren<CardWidget*>(QStringLiteral("pbxLetter"))) {
      if (card->property("Index").toInt() == index)
        return card;
    }
    return nullptr;
  }

  bool show() {
    window.show();
    return QTest::qWaitForWindowActive(&window);
  }

  void clickCard(int index) const { QTest::mouseClick(card(index), Qt::LeftButton); }
  void press(const char* button) const {
    QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
  }
  // Plays the pair of cards i and i + 16 under the default deal.
  void playPair(int i) const {
    clickCard(i);
    clickCard(i + 16);
  }
  // Plays a game up to its last pick: a click on card 31 finds the sixteenth pair.
  void playToTheLastPick() const {
    press("cmdStart");
    for (int i = 0; i < 15; ++i)
      playPair(i);
    clickCard(15);
  }

  // The client area as the player sees it, 759 x 680.
  QImage grab() const { return client()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// Answers the next message box once it is open: records what it shows, runs
// inspect while it is up, then presses answer (or the default button with
// Enter when answer is NoButton).
class BoxAnswerer {
 public:
  explicit BoxAnswerer(QMessageBox::StandardButton answer,
                       std::function<void(QMessageBox&)> inspect = {})
      : answer_(answer), inspect_(std::move(inspect)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  bool answered = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  Qt::WindowModality modality = Qt::NonModal;
  QWidget* owner = nullptr;

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
      return;
    timer_.stop();
    answered = true;
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    defaultButton = box->standardButton(box->defaultButton());
    modality = box->windowModality();
    owner = box->parentWidget();
    if (inspect_)
      inspect_(*box);
    if (!box->isVisible())  // inspect answered it
      return;
    if (answer_ == QMessageBox::NoButton) {
      QTest::keyClick(box, Qt::Key_Return);
    } else {
      box->button(answer_)->click();
    }
  }

  QMessageBox::StandardButton answer_;
  std::function<void(QMessageBox&)> inspect_;
  QTimer timer_;
};

}  // namespace vorrelin::testing

// Runs one Qt Test class headless unless the caller chose a platform.
#define VORRELIN_WINDOW_TEST_MAIN(TestClass)              \
  int main(int argc, char* argv[]) {                      \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) { \
      qputenv("QT_QPA_PLATFORM", "offscreen");            \
    }                                                     \
    QApplication app(argc, argv);                         \
    QApplication::setQuitOnLastWindowClosed(false);       \
    vorrelin::UseWindowStyle();                           \
    TestClass test;                                       \
    return QTest::qExec(&test, argc, argv);               \
  }
