/*
 * Qt Test cases drive the game's window through Harness with real mouse and key events, then check
 * both the widgets and the harness's form state (FirstTurned, PlayEnabled, counter texts, option
 * Values) and its runtime records (boxes shown, quits). Every slot builds its own Harness, so no
 * state carries from one test to the next. Most slots call h.show() first and press cmdStart
 * before clicking cards, because a card click before the first start only disables the options.
 * The helpers turn focus into comparable names: NameOf labels one widget, FocusChain presses Tab
 * or Backtab and records where focus lands, and Cards builds the expected card names.
 */
#include <algorithm>

#include <QLineEdit>
#include <QRadioButton>

#include "harness.h"
#include "picture_clip.h"

using vorrelin::CardWidget;
using vorrelin::Cell;
using vorrelin::kFalse;
using vorrelin::kTrue;
using vorrelin::Strip;
using vorrelin::testing::Harness;

namespace {

// Names a widget for comparison. Null becomes "(none)". A widget with a valid "Index" property
// becomes "name(index)", which separates the 32 cards that share the object name pbxLetter.
QString NameOf(QWidget* widget) {
  if (widget == nullptr)
    return QStringLiteral("(none)");
  const QVariant index = widget->property("Index");
  if (index.isValid())
    return QStringLiteral("%1(%2)").arg(widget->objectName()).arg(index.toInt());
  return widget->objectName();
}

// The names of the controls that Tab (or Shift+Tab) visits, starting after the focused one.
QStringList FocusChain(int steps, Qt::Key key = Qt::Key_Tab) {
  QStringList chain;
  for (int i = 0; i < steps; ++i) {
    // The key goes to whatever has focus at each step, so the chain follows real focus movement.
    // The name recorded is the widget focused after the key.
    QTest::keyClick(QApplication::focusWidget(), key);
    chain << NameOf(QApplication::focusWidget());
  }
  return chain;
}

// Lists "pbxLetter(i)" for each i from first to last inclusive, leaving out any i in skipped;
// Cards(1, 3, {2}) gives pbxLetter(1) and pbxLetter(3).
QStringList Cards(int first, int last, std::initializer_list<int> skipped = {}) {
  QStringList names;
  for (int i = first; i <= last; ++i) {
    if (std::find(skipped.begin(), skipped.end(), i) == skipped.end()) {
      names << QStringLiteral("pbxLetter(%1)").arg(i);
    }
  }
  return names;
}

}  // namespace

class WindowInputTest : public QObject {
  Q_OBJECT

 private slots:
  void loadHidesTheDeckBeforeTheFirstShow() {
    Harness h;
    // Load alone hides every deck box in the form; no show has happened yet.
    for (int k = 1; k <= 32; ++k)
      QVERIFY(!h.form.txtLetter(k).Visible);
    QVERIFY(!h.window.isVisible());
  }

  void focusStartsOnTheFirstCardAndTabFollowsTheDesignedOrder() {
    Harness h;
    QVERIFY(h.show());
    QCOMPARE(NameOf(QApplication::focusWidget()), QStringLiteral("pbxLetter(0)"));
    // Forward order from card 0 covers cards 1 to 31, the buttons and counters, then only the
    // checked option of each group (optFirstHalf and optCapital at start-up), and wraps to card 0.
    // That makes 38 Tab presses.
    const QStringList expected =
        Cards(1, 31) + QStringList{"cmdStart",   "Text2",   "Text3",       "optFirstHalf",
                                   "optCapital", "cmdExit", "pbxLetter(0)"};
    QCOMPARE(FocusChain(static_cast<int>(expected.size())), expected);

    // Reversed, the list begins with pbxLetter(0), where focus already rests after the forward
    // chain. Dropping that first entry and appending pbxLetter(0) gives the Backtab path: cmdExit
    // down to pbxLetter(1), then the wrap.
    QStringList backwards = expected;
    std::reverse(backwards.begin(), backwards.end());
    backwards.removeFirst();
    backwards << QStringLiteral("pbxLetter(0)");
    QCOMPARE(FocusChain(static_cast<int>(backwards.size()), Qt::Key_Backtab), backwards);
  }

  void tabReachesTheOptionThePlayerSelected() {
    Harness h;
    QVERIFY(h.show());
    // Selecting the second option of each group moves Tab's stop in that group to the checked
    // button, not the group's first one.
    QTest::mouseClick(h.control("optSecondHalf"), Qt::LeftButton);
    QTest::mouseClick(h.control("optCapitalLower"), Qt::LeftButton);
    h.control("Text3")->setFocus();
    QCOMPARE(FocusChain(3), (QStringList{"optSecondHalf", "optCapitalLower", "cmdExit"}));
  }

  // A found pair and the disabled options are passed over; Tab wraps to the first enabled card.
  void tabSkipsFoundCardsAndDisabledOptions() {
    Harness h;
    QVERIFY(h.show());
    h.press("cmdStart");
    // Playing the pair of card 0 also disables the options. The chain from cmdExit therefore loses
    // card 0, card 16 and both options, and wraps to card 1 after 36 presses.
    h.playPair(0);
    QVERIFY(!h.card(0)->isEnabled() && !h.card(16)->isEnabled());
    h.control("cmdExit")->setFocus();
    const QStringList expected =
        Cards(1, 31, {16}) + QStringList{"cmdStart", "Text2", "Text3", "cmdExit", "pbxLetter(1)"};
    QCOMPARE(FocusChain(static_cast<int>(expected.size())), expected);
  }

  void aFoundCardKeepsItsFaceAndTakesNoClickOrFocus() {
    Harness h;
    QVERIFY(h.show());
    h.press("cmdStart");
    h.playPair(3);
    const vorrelin::Picture face = Cell{Strip::Letters, 3};
    QCOMPARE(h.card(3)->picture(), face);
    QCOMPARE(h.card(19)->picture(), face);

    // With focus on cmdStart, clicking the found card must change nothing: no pick, attempts stay
    // at the pair's one attempt, the face stays, and focus does not move to the disabled card.
    h.control("cmdStart")->setFocus();
    h.clickCard(3);
    QCOMPARE(h.form.FirstTurned, kFalse);
    QCOMPARE(h.form.Text2.Text, std::string("1"));
    QCOMPARE(h.card(3)->picture(), face);
    QCOMPARE(NameOf(QApplication::focusWidget()), QStringLiteral("cmdStart"));

    // Not greyed: a found card looks exactly like the same face on an enabled card.
    h.press("cmdStart");
    // After a fresh start, card 3 face up and enabled is grabbed. Then card 19 completes the pair
    // and disables card 3, and the grab must be pixel-identical.
    h.clickCard(3);
    const QImage enabled = h.card(3)->grab().toImage();
    h.clickCard(19);
    QVERIFY(!h.card(3)->isEnabled());
    QCOMPARE(h.card(3)->grab().toImage(), enabled);
  }

  void aCardClickShowsTheFaceFromTheChosenStrip_data() {
    // half and form name the options to click; strip 0 is the capitals strip and 1 the lower-case
    // strip; cell is the expected cell index.
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("strip");
    QTest::addColumn<int>("cell");
    // Card i holds value i + 1.
    QTest::newRow("capitals, 1") << "optFirstHalf"
                                 << "optCapital" << 0 << 0 << 0;
    QTest::newRow("lower case, 17") << "optFirstHalf"
                                    << "optLowerCase" << 16 << 1 << 0;
    // The rows show the mapping: cell is (value - 1) mod 16, plus 16 in the second half. Under
    // Capital/Lower Case, values 1 to 16 come from capitals and 17 to 32 from lower case, so value
    // 16 gives capitals cell 15 and value 17 gives lower-case cell 0.
    QTest::newRow("capital/lower, 16") << "optFirstHalf"
                                       << "optCapitalLower" << 15 << 0 << 15;
    QTest::newRow("capital/lower, 17") << "optFirstHalf"
                                       << "optCapitalLower" << 16 << 1 << 0;
    QTest::newRow("second half, 1") << "optSecondHalf"
                                    << "optCapital" << 0 << 0 << 16;
    QTest::newRow("second half lower, 32") << "optSecondHalf"
                                           << "optLowerCase" << 31 << 1 << 31;
  }

  void aCardClickShowsTheFaceFromTheChosenStrip() {
    QFETCH(QString, half);
    QFETCH(QString, form);
    QFETCH(int, card);
    QFETCH(int, strip);
    QFETCH(int, cell);
    Harness h;
    QVERIFY(h.show());
    h.press("cmdStart");
    // Options are clicked after the start, while they are still enabled. The card click reads the
    // choice at that moment.
    QTest::mouseClick(h.control(half.toLatin1()), Qt::LeftButton);
    QTest::mouseClick(h.control(form.toLatin1()), Qt::LeftButton);
    h.clickCard(card);
    const vorrelin::Picture expected =
        Cell{static_cast<Strip>(strip), static_cast<std::int16_t>(cell)};
    QCOMPARE(h.card(card)->picture(), expected);
    // The strip file is chosen from the expected strip: 0 means letters.png, anything else
    // lower_case.png.
    const char* path = strip == 0 ? ":/strips/letters.png" : ":/strips/lower_case.png";
    const QImage pixels = vorrelin::PictureClip(QString::fromLatin1(path))
                              .GraphicCell(cell)
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QImage shown = h.card(card)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The card draws the cell unscaled, 2 pixels in from its corner. That 85 by 108 block must
    // equal the cell's top left. Both images are converted to RGB32 so a format difference cannot
    // fail the comparison.
    QCOMPARE(shown.copy(2, 2, 85, 108), pixels.copy(0, 0, 85, 108));
  }

  // Only the cards that changed are touched: a click repaints its card and the counters it raised.
  void theMirrorFollowsATurn() {
    Harness h;
    QVERIFY(h.show());
    h.press("cmdStart");
    // Cell 39 of the letters strip is the back every card shows right after a start.
    const Cell back{Strip::Letters, 39};
    for (int i = 0; i < 32; ++i)
      QCOMPARE(h.card(i)->picture(), vorrelin::Picture(back));

    // Two non-matching picks show faces 0 and 1 and count one attempt with no pair.
    h.clickCard(0);
    h.clickCard(1);  // values 1 and 2: no pair
    QCOMPARE(h.card(0)->picture(), vorrelin::Picture(Cell{Strip::Letters, 0}));
    QCOMPARE(h.card(1)->picture(), vorrelin::Picture(Cell{Strip::Letters, 1}));
    QCOMPARE(h.control<QLineEdit>("Text2")->text(), QStringLiteral("1"));
    QCOMPARE(h.control<QLineEdit>("Text3")->text(), QStringLiteral("0"));

    // The third click first turns cards 0 and 1 back, then leaves card 17 up as a new first pick.
    // Card 1, value 2, then pairs with value 18: the second attempt and the first pair, with both
    // cards disabled.
    h.clickCard(17);  // turn-back of 0 and 1; value 18 pairs with card 1
    QCOMPARE(h.card(0)->picture(), vorrelin::Picture(back));
    QCOMPARE(h.card(1)->picture(), vorrelin::Picture(back));
    h.clickCard(1);
    QCOMPARE(h.control<QLineEdit>("Text2")->text(), QStringLiteral("2"));
    QCOMPARE(h.control<QLineEdit>("Text3")->text(), QStringLiteral("1"));
    QVERIFY(!h.card(1)->isEnabled());
    QVERIFY(!h.card(17)->isEnabled());
  }

  void aClickBeforeTheFirstStartOnlyClosesTheOptions() {
    Harness h;
    QVERIFY(h.show());
    // Before any start, the card keeps the default empty Picture and no attempt is counted, but
    // all five options are disabled.
    h.clickCard(4);
    QCOMPARE(h.card(4)->picture(), vorrelin::Picture());
    QCOMPARE(h.control<QLineEdit>("Text2")->text(), QStringLiteral("0"));
    for (const char* name :
         {"optFirstHalf", "optSecondHalf", "optCapital", "optLowerCase", "optCapitalLower"}) {
      QVERIFY2(!h.control(name)->isEnabled(), name);
    }
  }

  void theOptionChoiceFlowsIntoTheGameUntilACardIsClicked() {
    Harness h;
    QVERIFY(h.show());
    // Clicks before a start write through to the form's Values, with only one option set per
    // group.
    QTest::mouseClick(h.control("optSecondHalf"), Qt::LeftButton);
    QTest::mouseClick(h.control("optLowerCase"), Qt::LeftButton);
    QVERIFY(h.form.optSecondHalf.Value && !h.form.optFirstHalf.Value);
    QVERIFY(h.form.optLowerCase.Value && !h.form.optCapital.Value && !h.form.optCapitalLower.Value);

    h.press("cmdStart");
    h.clickCard(0);
    auto* capital = h.control<QRadioButton>("optCapital");
    // Once a card is clicked the options are disabled. A click on one then changes neither the
    // widget nor the form.
    QVERIFY(!capital->isEnabled());
    QTest::mouseClick(capital, Qt::LeftButton);
    QVERIFY(!capital->isChecked());
    QVERIFY(h.form.optLowerCase.Value && !h.form.optCapital.Value);

    h.press("cmdStart");  // enabled again with the selection the player left
    QVERIFY(capital->isEnabled());
    QVERIFY(h.control<QRadioButton>("optLowerCase")->isChecked());
    QVERIFY(h.control<QRadioButton>("optSecondHalf")->isChecked());
  }

  // Left and Up select the previous option of the group, Right and Down the
  // next, wrapping at the ends; the other group is left alone.
  void arrowKeysStepThroughTheGroup_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    const std::pair<const char*, int> keys[] = {{"Left", Qt::Key_Left},
                                                {"Up", Qt::Key_Up},
                                                {"Right", Qt::Key_Right},
                                                {"Down", Qt::Key_Down}};
    // Each group's options in their order; previous and next of each.
    const QStringList groups[] = {{"optFirstHalf", "optSecondHalf"},
                                  {"optCapital", "optLowerCase", "optCapitalLower"}};
    for (const QStringList& group : groups) {
      for (qsizetype i = 0; i < group.size(); ++i) {
        // Adding the group size before subtracting keeps the index non-negative. For i = 0 in the
        // three-option group, (0 + 3 - 1) % 3 = 2 picks optCapitalLower.
        const QString& previous = group[(i + group.size() - 1) % group.size()];
        const QString& next = group[(i + 1) % group.size()];
        for (const auto& [keyName, key] : keys) {
          const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
          // Each option gets a row for each key, named like "optCapital Left": 20 rows in all.
          QTest::addRow("%s %s", qPrintable(group[i]), keyName)
              << group[i] << key << (back ? previous : next);
        }
      }
    }
  }

  void arrowKeysStepThroughTheGroup() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    Harness h;
    QVERIFY(h.show());
    auto* start = h.control<QRadioButton>(qPrintable(from));
    // The mouse click both checks the starting option and gives it focus, so the arrow key goes to
    // a focused button.
    QTest::mouseClick(start, Qt::LeftButton);
    QVERIFY(start->isChecked() && start->hasFocus());
    // Only the first group's names end in "Half". other is the other group's start-up choice,
    // which must stay checked after the key.
    const bool firstGroup = from.endsWith(QStringLiteral("Half"));
    auto* other = h.control<QRadioButton>(firstGroup ? "optCapital" : "optFirstHalf");

    QTest::keyClick(start, static_cast<Qt::Key>(key));
    auto* target = h.control<QRadioButton>(qPrintable(to));
    QVERIFY(target->isChecked());
    QVERIFY(target->hasFocus());
    QVERIFY(!start->isChecked());
    QVERIFY(other->isChecked());
    // All five form Values must match the widgets' checked states, so an arrow key updates the
    // form just as a click does.
    const vorrelin::OptionButton* values[] = {&h.form.optFirstHalf, &h.form.optSecondHalf,
                                              &h.form.optCapital, &h.form.optLowerCase,
                                              &h.form.optCapitalLower};
    const char* names[] = {"optFirstHalf", "optSecondHalf", "optCapital", "optLowerCase",
                           "optCapitalLower"};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(values[i]->Value, h.control<QRadioButton>(names[i])->isChecked());
    }
  }

  void startInMidGameDealsAFreshGame() {
    Harness h;
    QVERIFY(h.show());
    h.press("cmdStart");
    h.playPair(2);
    // A found pair plus two face-up cards give a start in mid-game the most state to clear.
    h.clickCard(5);
    h.clickCard(6);  // two cards up
    h.press("cmdStart");
    for (int i = 0; i < 32; ++i) {
      QCOMPARE(h.card(i)->picture(), vorrelin::Picture(Cell{Strip::Letters, 39}));
      QVERIFY(h.card(i)->isEnabled());
    }
    QCOMPARE(h.control<QLineEdit>("Text2")->text(), QStringLiteral("0"));
    QCOMPARE(h.control<QLineEdit>("Text3")->text(), QStringLiteral("0"));
    QVERIFY(h.control("optFirstHalf")->isEnabled());
    // The two cards that were face up before the restart are forgotten. The next click is a first
    // pick that turns nothing back and adds no attempt.
    h.clickCard(7);  // a first pick: nothing turns back, no attempt
    QCOMPARE(h.form.FirstTurned, kTrue);
    QCOMPARE(h.card(5)->picture(), vorrelin::Picture(Cell{Strip::Letters, 39}));
    QCOMPARE(h.control<QLineEdit>("Text2")->text(), QStringLiteral("0"));
  }

  // A card raises Click on a release inside it, once per click, double clicks included.
  void aCardClicksOnReleaseInside() {
    Harness h;
    QVERIFY(h.show());
    h.press("cmdStart");
    CardWidget* card = h.card(9);
    QTest::mousePress(card, Qt::LeftButton);
    QCOMPARE(h.form.FirstTurned, kFalse);
    // The release point lies outside the card, which is 89 pixels wide, so no click is raised.
    QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(200, 50));  // released outside
    QCOMPARE(h.form.FirstTurned, kFalse);

    // Only the left button clicks.
    QTest::mouseClick(card, Qt::RightButton);
    QCOMPARE(h.form.FirstTurned, kFalse);

    // Through the window, as the system delivers it: press, release, press, double click, release.
    QTest::mouseDClick(h.window.windowHandle(), Qt::LeftButton, {},
                       card->mapTo(&h.window, card->rect().center()));
    // The double-click sequence yields two clicks: both picks are made and one attempt is counted.
    QCOMPARE(h.form.Text2.Text, std::string("1"));
    QCOMPARE(h.form.SecondTurned, kTrue);
  }

  // A press on a card that a box interrupts is no click, even when its release
  // reaches the card after the box has closed.
  void aPressInterruptedByABoxIsNoClick() {
    Harness h;
    QVERIFY(h.show());
    h.press("cmdStart");
    QTest::mousePress(h.card(9), Qt::LeftButton);
    // The answerer replies No to the box that Alt+X opens, so the window stays open with the
    // card's press still pending.
    vorrelin::testing::BoxAnswerer answer(QMessageBox::No);
    QTest::keyClick(&h.window, Qt::Key_X, Qt::AltModifier);
    QVERIFY(answer.answered);
    // The release reaching the card after the box has closed must not turn it; it still shows the
    // back.
    QTest::mouseRelease(h.card(9), Qt::LeftButton);
    QCOMPARE(h.form.FirstTurned, kFalse);
    QCOMPARE(h.card(9)->picture(), vorrelin::Picture(Cell{Strip::Letters, 39}));

    h.clickCard(9);  // the next whole click counts
    QCOMPARE(h.form.FirstTurned, kTrue);
  }

  // An access key clicks at once: no click is left pending to fire once a box is open.
  void accessKeysWorkWhateverHasTheFocus() {
    Harness h;
    QVERIFY(h.show());
    h.control("Text2")->setFocus();
    // Alt+S reaches the Start button even while a read-only counter holds focus.
    QTest::keyClick(&h.window, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(h.form.PlayEnabled, kTrue);
    QCOMPARE(h.card(0)->picture(), vorrelin::Picture(Cell{Strip::Letters, 39}));

    vorrelin::testing::BoxAnswerer answer(QMessageBox::No);
    h.card(3)->setFocus();
    QTest::keyClick(&h.window, Qt::Key_X, Qt::AltModifier);
    QVERIFY(answer.answered);
    // Alt+X asks the Quit? question. Answering No leaves no recorded quit.
    QCOMPARE(answer.title, QStringLiteral("Quit?"));
    QVERIFY(h.runtime.quits.empty());
  }

  // Enter presses only a focused button; Esc and every key on a card do nothing.
  void keysPressOnlyAFocusedButton() {
    Harness h;
    QVERIFY(h.show());
    // No key on a card before the start starts a game, disables the options, opens a box or quits.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}) {
      QTest::keyClick(h.card(0), key);
    }
    QCOMPARE(h.form.PlayEnabled, kFalse);
    QVERIFY(h.control("optCapital")->isEnabled());
    QCOMPARE(h.runtime.boxes, 0);
    QVERIFY(h.runtime.quits.empty());

    h.control("cmdStart")->setFocus();
    // Return on the focused cmdStart button starts the game.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(h.form.PlayEnabled, kTrue);
  }

  void countersAreReadOnly() {
    Harness h;
    QVERIFY(h.show());
    for (const char* name : {"Text2", "Text3"}) {
      auto* counter = h.control<QLineEdit>(name);
      QVERIFY(counter->isReadOnly());
      QCOMPARE(counter->alignment(), Qt::AlignCenter);
      counter->setFocus();
      // Typing, Backspace and Delete all leave the read-only text at "0", both in the widget and
      // in the form.
      QTest::keyClicks(counter, QStringLiteral("75"));
      QTest::keyClick(counter, Qt::Key_Backspace);
      QTest::keyClick(counter, Qt::Key_Delete);
      QCOMPARE(counter->text(), QStringLiteral("0"));
    }
    QCOMPARE(h.form.Text2.Text, std::string("0"));
    QCOMPARE(h.form.Text3.Text, std::string("0"));
  }

  void aCloseFromTheSystemEndsWithoutTheQuestion() {
    Harness h;
    QVERIFY(h.show());
    h.press("cmdStart");
    // close() succeeds during a game. It records one quit with code 0 and shows no box.
    QVERIFY(h.window.close());
    QCOMPARE(h.runtime.quits, std::vector<int>{0});
    QCOMPARE(h.runtime.boxes, 0);
  }
};

VORRELIN_WINDOW_TEST_MAIN(WindowInputTest)

#include "window_input_test.moc"
