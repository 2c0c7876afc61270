#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>

#include "harness.h"
#include "message_box.h"

using vorrelin::Cell;
using vorrelin::kTrue;
using vorrelin::Picture;
using vorrelin::Strip;
using vorrelin::testing::BoxAnswerer;
using vorrelin::testing::Harness;

namespace {

// Sends what could still reach the window while box is open: an animated click
// pending on each button, the access keys, and a click delivered straight to a
// card. Runs the event loop past the animation and returns how many other boxes
// opened meanwhile; each is closed at once so that the test goes on.
int SendStrayEvents(Harness& h, QMessageBox& box, int card) {
  int others = 0;
  QTimer closer;
  closer.setInterval(5);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* other = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (other != nullptr && other != &box && other->isVisible()) {
      ++others;
      other->done(QMessageBox::No);
    }
  });
  closer.start();
  h.control<QPushButton>("cmdStart")->animateClick();
  h.control<QPushButton>("cmdExit")->animateClick();
  QTest::keyClick(&h.window, Qt::Key_S, Qt::AltModifier);
  QTest::keyClick(&h.window, Qt::Key_X, Qt::AltModifier);
  h.clickCard(card);
  QTest::qWait(150);
  return others;
}

}  // namespace

class WindowMessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void theQuitQuestion() {
    Harness h;
    QVERIFY(h.show());
    BoxAnswerer answer(QMessageBox::No);
    h.press("cmdExit");
    QVERIFY(answer.answered);
    QCOMPARE(answer.title, QStringLiteral("Quit?"));
    QCOMPARE(answer.text, QStringLiteral("Are you sure you want to quit?"));
    QCOMPARE(answer.icon, QMessageBox::Question);
    QCOMPARE(answer.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(answer.defaultButton, QMessageBox::Yes);
    QCOMPARE(answer.modality, Qt::ApplicationModal);
    QCOMPARE(answer.owner, &h.window);
  }

  // Enter takes the default button, Yes, and the program ends; nothing else is asked.
  void yesEndsTheProgram() {
    Harness h;
    QVERIFY(h.show());
    BoxAnswerer answer(QMessageBox::NoButton);
    h.press("cmdExit");
    QVERIFY(answer.answered);
    QCOMPARE(h.runtime.quits, std::vector<int>{0});
    QCOMPARE(h.runtime.boxes, 1);
  }

  void noLeavesTheGameAsItWas() {
    Harness h;
    QVERIFY(h.show());
    h.press("cmdStart");
    h.clickCard(0);
    h.clickCard(1);  // a non-matching pair stays up
    BoxAnswerer answer(QMessageBox::No);
    h.press("cmdExit");
    QVERIFY(answer.answered);
    QVERIFY(h.runtime.quits.empty());
    QCOMPARE(h.card(0)->picture(), Picture(Cell{Strip::Letters, 0}));
    QCOMPARE(h.card(1)->picture(), Picture(Cell{Strip::Letters, 1}));
    QCOMPARE(h.control<QLineEdit>("Text2")->text(), QStringLiteral("1"));
    QVERIFY(!h.control("optCapital")->isEnabled());
  }

  // While the question is open, nothing else of the window runs and no other box opens.
  void theQuitQuestionHoldsOffEveryOtherEvent() {
    Harness h;
    QVERIFY(h.show());
    h.press("cmdStart");
    h.clickCard(0);
    int others = -1;
    BoxAnswerer answer(QMessageBox::No,
                       [&](QMessageBox& box) { others = SendStrayEvents(h, box, 5); });
    h.press("cmdExit");
    QVERIFY(answer.answered);
    QCOMPARE(others, 0);
    QCOMPARE(h.runtime.boxes, 1);
    QCOMPARE(h.form.FirstTurned, kTrue);
    QCOMPARE(h.card(0)->picture(), Picture(Cell{Strip::Letters, 0}));
    QCOMPARE(h.card(5)->picture(), Picture(Cell{Strip::Letters, 39}));
    QVERIFY(!h.control("optCapital")->isEnabled());
    QVERIFY(h.runtime.quits.empty());
  }

  // The same under the congratulation: only its new game follows it.
  void theCongratulationHoldsOffEveryOtherEvent() {
    Harness h;
    QVERIFY(h.show());
    h.playToTheLastPick();
    int others = -1;
    BoxAnswerer answer(QMessageBox::Ok,
                       [&](QMessageBox& box) { others = SendStrayEvents(h, box, 31); });
    h.clickCard(31);
    QVERIFY(answer.answered);
    QCOMPARE(others, 0);
    QCOMPARE(h.runtime.boxes, 1);
    QVERIFY(h.runtime.quits.empty());
    QCOMPARE(h.form.FirstTurned, vorrelin::kFalse);
    for (int i = 0; i < 32; ++i)
      QCOMPARE(h.card(i)->picture(), Picture(Cell{Strip::Letters, 39}));
    QCOMPARE(h.control<QLineEdit>("Text2")->text(), QStringLiteral("0"));
  }

  // Yes asks for the end: a click still pending then, and any event after it, runs nothing.
  void nothingRunsAfterTheProgramEnd() {
    Harness h;
    QVERIFY(h.show());
    BoxAnswerer answer(QMessageBox::Yes,
                       [&](QMessageBox&) { h.control<QPushButton>("cmdStart")->animateClick(); });
    h.press("cmdExit");
    QVERIFY(answer.answered);
    QTest::qWait(150);
    BoxAnswerer another(QMessageBox::No);
    h.press("cmdStart");
    QTest::keyClick(&h.window, Qt::Key_S, Qt::AltModifier);
    h.clickCard(0);
    h.press("cmdExit");
    QVERIFY(!another.answered);
    QCOMPARE(h.form.PlayEnabled, vorrelin::kFalse);
    QVERIFY(h.control("optCapital")->isEnabled());
    QCOMPARE(h.card(0)->picture(), Picture());
    QCOMPARE(h.runtime.boxes, 1);
    QCOMPARE(h.runtime.quits, std::vector<int>{0});
  }

  // The finished game shows behind the congratulation; a new game follows it.
  void theCongratulation() {
    Harness h;
    QVERIFY(h.show());
    h.press("cmdStart");
    h.clickCard(0);
    h.clickCard(1);  // one miss: 17 attempts in all
    for (int i = 0; i < 15; ++i)
      h.playPair(i);

    QString attemptsBehind;
    QString pairsBehind;
    Picture lastCardBehind;
    bool lastCardEnabled = false;
    QImage lastCardPixels;
    BoxAnswerer answer(QMessageBox::Ok, [&](QMessageBox&) {
      attemptsBehind = h.control<QLineEdit>("Text2")->text();
      pairsBehind = h.control<QLineEdit>("Text3")->text();
      lastCardBehind = h.card(31)->picture();
      lastCardEnabled = h.card(31)->isEnabled();
      lastCardPixels = h.card(31)->grab().toImage();
    });
    h.playPair(15);

    QVERIFY(answer.answered);
    QCOMPARE(answer.title, QStringLiteral("Congratulations!!!"));
    QCOMPARE(answer.text,
             QStringLiteral("Well Done!\nYou solved the Vorrelin\nin 17 attempts !!!"));
    QCOMPARE(answer.icon, QMessageBox::NoIcon);
    QCOMPARE(answer.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(answer.defaultButton, QMessageBox::Ok);
    QCOMPARE(answer.modality, Qt::ApplicationModal);
    QCOMPARE(attemptsBehind, QStringLiteral("17"));
    QCOMPARE(pairsBehind, QStringLiteral("16"));
    QCOMPARE(lastCardBehind, Picture(Cell{Strip::Letters, 15}));
    QVERIFY(lastCardEnabled);
    QVERIFY(h.runtime.quits.empty());

    // After OK: a new game, every card face down and clickable, both counters "0".
    QCOMPARE(h.control<QLineEdit>("Text2")->text(), QStringLiteral("0"));
    QCOMPARE(h.control<QLineEdit>("Text3")->text(), QStringLiteral("0"));
    for (int i = 0; i < 32; ++i) {
      QCOMPARE(h.card(i)->picture(), Picture(Cell{Strip::Letters, 39}));
      QVERIFY(h.card(i)->isEnabled());
    }
    QVERIFY(h.control("optFirstHalf")->isEnabled());
    QCOMPARE(h.form.PlayEnabled, kTrue);
    QVERIFY(h.card(31)->grab().toImage() != lastCardPixels);
  }

  // Each box draws its own title bar, whatever the window manager would add:
  // the whole title, the close button and nothing else. A click on the close
  // button answers No to the question and OK to the congratulation.
  void boxesShowTheirWholeTitleAndOnlyAClose_data() {
    QTest::addColumn<bool>("congratulation");
    QTest::newRow("quit question") << false;
    QTest::newRow("congratulation") << true;
  }

  void boxesShowTheirWholeTitleAndOnlyAClose() {
    QFETCH(bool, congratulation);
    Harness h;
    QVERIFY(h.show());
    h.playToTheLastPick();

    bool checked = false;
    BoxAnswerer answer(QMessageBox::NoButton, [&](QMessageBox& box) {
      auto* ours = qobject_cast<vorrelin::GameMessageBox*>(&box);
      QVERIFY(ours != nullptr);
      QVERIFY(box.windowFlags().testFlag(Qt::FramelessWindowHint));
      vorrelin::TitleBar* bar = ours->titleBar();
      QVERIFY(bar->isVisible());
      QCOMPARE(bar->width(), box.width() - 4);
      QVERIFY(bar->labelRect().width() >= bar->fontMetrics().horizontalAdvance(box.windowTitle()));
      const QRect close = bar->closeButtonRect();
      QVERIFY(!close.isEmpty() && bar->rect().contains(close));
      QVERIFY(close.left() >= bar->labelRect().right());

      QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
      QTest::mouseClick(bar, Qt::LeftButton, {}, close.center());
      QVERIFY(!box.isVisible());
      checked = true;
    });
    if (congratulation) {
      h.clickCard(31);
    } else {
      h.press("cmdExit");
    }
    QVERIFY(answer.answered);
    QVERIFY(checked);
    QVERIFY(h.runtime.quits.empty());
    // The congratulation was answered: a new game. The question was not: the game as it was.
    QCOMPARE(h.form.PlayEnabled, kTrue);
    QCOMPARE(h.control<QLineEdit>("Text3")->text(),
             congratulation ? QStringLiteral("0") : QStringLiteral("15"));
  }

  // A title wider than the text widens the box until the whole title shows,
  // and no widget of the box lies under its title bar.
  void aBoxFitsItsTitleAndKeepsItsBarClear_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("question");
    QTest::newRow("quit question") << QStringLiteral("Quit?") << true;
    QTest::newRow("congratulation") << QStringLiteral("Congratulations!!!") << false;
    QTest::newRow("long title")
        << QStringLiteral("A title far wider than the two letters of the text below it") << false;
  }

  void aBoxFitsItsTitleAndKeepsItsBarClear() {
    QFETCH(QString, title);
    QFETCH(bool, question);
    vorrelin::GameMessageBox box(
        question ? QMessageBox::Question : QMessageBox::NoIcon, title, QStringLiteral("Hi"),
        question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    vorrelin::TitleBar* bar = box.titleBar();
    QCOMPARE(bar->width(), box.width() - 4);
    QVERIFY(bar->labelRect().width() >= bar->fontMetrics().horizontalAdvance(title));
    for (QWidget* child : box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child != bar && child->isVisible())
        QVERIFY2(!child->geometry().intersects(bar->geometry()), qPrintable(child->objectName()));
    }
  }

  void aDragOnTheTitleMovesTheBox() {
    Harness h;
    QVERIFY(h.show());
    QPoint moved;
    BoxAnswerer answer(QMessageBox::No, [&](QMessageBox& box) {
      QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
      vorrelin::TitleBar* bar = qobject_cast<vorrelin::GameMessageBox*>(&box)->titleBar();
      const QPoint start = box.pos();
      const QPoint grip = bar->labelRect().center();
      QTest::mousePress(bar, Qt::LeftButton, {}, grip);
      QMouseEvent drag(QEvent::MouseMove, QPointF(grip + QPoint(30, 20)),
                       QPointF(bar->mapToGlobal(grip + QPoint(30, 20))), Qt::NoButton,
                       Qt::LeftButton, {});
      QApplication::sendEvent(bar, &drag);
      QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(30, 20));
      moved = box.pos() - start;
      QVERIFY(box.isVisible());
    });
    h.press("cmdExit");
    QVERIFY(answer.answered);
    QCOMPARE(moved, QPoint(30, 20));
  }

  // For a double-click interval after a box opens, the mouse is lost on it:
  // the second click of a double-click on a card must neither answer it nor
  // take the focus off its default button. Keys answer at once, and a later
  // click answers. Input goes through the box's window, as the player's does.
  void aClickRightAfterABoxOpensIsIgnored_data() {
    QTest::addColumn<bool>("laterClick");  // else Return right after the early click
    QTest::addColumn<std::vector<int>>("quits");
    QTest::newRow("Return answers Yes, the default") << false << std::vector<int>{0};
    QTest::newRow("a later click on No answers No") << true << std::vector<int>{};
  }

  void aClickRightAfterABoxOpensIsIgnored() {
    QFETCH(bool, laterClick);
    QFETCH(std::vector<int>, quits);
    Harness h;
    QVERIFY(h.show());
    bool stayedOpen = false;
    bool yesKeptTheFocus = false;
    bool answeredThen = false;
    BoxAnswerer answer(QMessageBox::NoButton, [&](QMessageBox& box) {
      QWindow* window = box.windowHandle();
      QAbstractButton* no = box.button(QMessageBox::No);
      const QPoint onNo = no->mapTo(&box, no->rect().center());
      QTest::mouseClick(window, Qt::LeftButton, {}, onNo);
      QTest::mouseDClick(window, Qt::LeftButton, {}, onNo);
      stayedOpen = box.isVisible();
      yesKeptTheFocus = box.focusWidget() == box.button(QMessageBox::Yes);
      if (laterClick) {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QTest::mouseClick(window, Qt::LeftButton, {}, onNo);
      } else {
        QTest::keyClick(window, Qt::Key_Return);
      }
      answeredThen = !box.isVisible();
    });
    h.press("cmdExit");
    QVERIFY(answer.answered);
    QVERIFY(stayedOpen);
    QVERIFY(yesKeptTheFocus);
    QVERIFY(answeredThen);
    QCOMPARE(h.runtime.quits, quits);
    QCOMPARE(h.runtime.boxes, 1);
  }

  // An error of the game is shown in a critical box, and the program ends with code 1.
  void aRuntimeErrorIsReportedAndEndsTheProgram() {
    Harness h;
    QVERIFY(h.show());
    h.runtime.broken = true;
    int others = -1;
    BoxAnswerer answer(QMessageBox::Ok,
                       [&](QMessageBox& box) { others = SendStrayEvents(h, box, 0); });
    h.press("cmdStart");
    QVERIFY(answer.answered);
    QCOMPARE(others, 0);
    QCOMPARE(h.runtime.boxes, 0);
    QCOMPARE(answer.title, QStringLiteral("Vorrelin"));
    QCOMPARE(answer.text, QStringLiteral("Subscript out of range"));
    QCOMPARE(answer.icon, QMessageBox::Critical);
    QCOMPARE(answer.owner, &h.window);
    QCOMPARE(h.runtime.quits, std::vector<int>{1});
  }

  void anUnknownButtonSetIsAnError() {
    Harness h;
    QVERIFY_THROWS_EXCEPTION(vorrelin::RuntimeError, h.runtime.MsgBox("?", 3, "?"));
    QVERIFY_THROWS_EXCEPTION(vorrelin::RuntimeError, h.runtime.MsgBox("?", 16, "?"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }
};

VORRELIN_WINDOW_TEST_MAIN(WindowMessageBoxTest)

#include "window_message_box_test.moc"
