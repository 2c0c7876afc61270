/*
 * Checks the window's static look against its design: frame and size, each control's class, parent
 * and geometry, captions, fonts, colours, stacking order, the card grid and how card pictures are
 * clipped. Property checks read widgets directly. Pixel checks grab the client area with h.grab(),
 * whose coordinates match the controls' geometries, or the whole window with its 1-pixel border,
 * and compare single pixels with named colours. A shifted control or a changed palette therefore
 * shows up as a wrong colour at a fixed point. Inner, FirstDifference and Cell give those checks
 * card positions, block comparisons and reference strip cells.
 */
#include <algorithm>

#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include "harness.h"
#include "picture_clip.h"

using vorrelin::CardWidget;
using vorrelin::PictureClip;
using vorrelin::testing::Harness;

namespace {

const QColor kLightOrange(255, 192, 128);
const QColor kPaleCyan(192, 255, 255);
const QColor kLightCyan(128, 255, 255);

QColor At(const QImage& image, int x, int y) {
  return image.pixelColor(x, y);
}

// Where a card's picture lands: the inner area, 2 pixels in from the card's corner.
QPoint Inner(int card) {
  // Card i sits in column i % 8 and row i / 8, with a pitch of 89 across and 112 down from 21,176.
  // The extra 2 skips the card's border. Card 31 (column 7, row 3) gives 646,514.
  return {21 + 89 * (card % 8) + 2, 176 + 112 * (card / 8) + 2};
}

// The first pixel at which area of image differs from the same-sized top left of picture.
QString FirstDifference(const QImage& image, QPoint area, const QImage& picture, QSize size) {
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      if (image.pixel(area.x() + x, area.y() + y) != picture.pixel(x, y)) {
        return QStringLiteral("differs at %1,%2").arg(x).arg(y);
      }
    }
  }
  return {};
}

QImage Cell(const char* strip, int n) {
  // Loads the strip, takes cell n and converts it to RGB32 so its pixels compare directly with
  // grabbed images.
  return PictureClip(QString::fromLatin1(strip))
      .GraphicCell(n)
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void frameHasNoTitleBarAndIsCentredAndFixed() {
    Harness h;
    QVERIFY(h.show());
    QCOMPARE(h.window.objectName(), QStringLiteral("Form1"));
    QVERIFY(h.window.isWindow());
    QVERIFY(h.window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The window is the 759 by 680 client plus a 1-pixel border on each side, hence 761 by 682,
    // with minimum equal to maximum so it cannot be resized.
    QCOMPARE(h.client()->size(), QSize(759, 680));
    QCOMPARE(h.client()->pos(), QPoint(1, 1));
    QCOMPARE(h.window.minimumSize(), QSize(761, 682));
    QCOMPARE(h.window.maximumSize(), QSize(761, 682));
    const QRect screen = h.window.screen()->geometry();
    // Centring is allowed one pixel of rounding on each axis.
    QVERIFY(qAbs(h.window.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(h.window.geometry().center().y() - screen.center().y()) <= 1);

    // The thin border around the light orange client area.
    const QImage whole = h.window.grab().toImage();
    // Corners and the top middle of the whole window are the black border; just inside, at 1,1 and
    // 759,680, the client is light orange.
    for (QPoint p :
         {QPoint(0, 0), QPoint(760, 0), QPoint(0, 681), QPoint(760, 681), QPoint(380, 0)}) {
      QCOMPARE(At(whole, p.x(), p.y()), QColor(Qt::black));
    }
    QCOMPARE(At(whole, 1, 1), kLightOrange);
    QCOMPARE(At(whole, 759, 680), kLightOrange);
  }

  void controlsHaveTheirKindContainerAndPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("place");
    // An empty container means the control's parent is the client widget. Places inside Frame1 and
    // Frame2 are relative to that group box.
    auto row = [](const char* name, const char* kind, const char* container, QRect place) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                          << QString::fromLatin1(container) << place;
    };
    row("Label4", "QLabel", "", {63, 8, 633, 57});
    row("Frame1", "QGroupBox", "", {21, 64, 273, 97});
    row("optFirstHalf", "QRadioButton", "Frame1", {24, 32, 169, 17});
    row("optSecondHalf", "QRadioButton", "Frame1", {24, 56, 169, 17});
    row("cmdStart", "QPushButton", "", {316, 88, 121, 57});
    row("Frame2", "QGroupBox", "", {460, 64, 273, 97});
    row("optCapital", "QRadioButton", "Frame2", {16, 24, 169, 17});
    row("optLowerCase", "QRadioButton", "Frame2", {16, 44, 233, 17});
    row("optCapitalLower", "QRadioButton", "Frame2", {16, 64, 233, 17});
    row("Label1", "QLabel", "", {21, 632, 217, 33});
    row("Text2", "QLineEdit", "", {216, 632, 65, 33});
    row("Label2", "QLabel", "", {312, 632, 265, 33});
    row("Text3", "QLineEdit", "", {568, 632, 65, 33});
    row("cmdExit", "QPushButton", "", {668, 630, 65, 37});
  }

  void controlsHaveTheirKindContainerAndPlace() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, container);
    QFETCH(QRect, place);
    Harness h;
    // findChildren searches all descendants, so exactly one match proves the name is unique in the
    // window.
    const QList<QWidget*> found = h.window.findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    QWidget* widget = found.front();
    // The class name must match exactly, so a subclass of the expected kind fails.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    QWidget* expectedParent = container.isEmpty() ? h.client() : h.control(container.toLatin1());
    QCOMPARE(widget->parentWidget(), expectedParent);
    QCOMPARE(widget->geometry(), place);
    // isVisibleTo is used because this test never shows the window.
    QVERIFY(widget->isVisibleTo(&h.window));
    QVERIFY(widget->isEnabled());
  }

  void cardsLieInFourRowsOfEight() {
    Harness h;
    const QList<CardWidget*> cards = h.window.findChildren<CardWidget*>();
    QCOMPARE(cards.size(), 32);
    for (int i = 0; i < 32; ++i) {
      CardWidget* card = h.card(i);
      QVERIFY2(card != nullptr, qPrintable(QStringLiteral("card %1").arg(i)));
      // All 32 cards share one object name and are reached by index through h.card.
      QCOMPARE(card->objectName(), QStringLiteral("pbxLetter"));
      QCOMPARE(card->parentWidget(), h.client());
      // Each card is 89 by 113 on an 89 by 112 pitch; the one-row overlap is checked in
      // neighbouringRowsOverlapByOneRow.
      QCOMPARE(card->geometry(), QRect(21 + 89 * (i % 8), 176 + 112 * (i / 8), 89, 113));
    }
    QCOMPARE(h.card(0)->pos(), QPoint(21, 176));
    QCOMPARE(h.card(31)->pos(), QPoint(644, 512));
  }

  // Text1 and the deck boxes live only in the game: no widget can ever show the deck.
  void hiddenTextBoxesAreNoWidgets() {
    Harness h;
    h.press("cmdStart");
    QCOMPARE(h.window.findChildren<QWidget*>(QStringLiteral("Text1")).size(), 0);
    QCOMPARE(h.window.findChildren<QWidget*>(QStringLiteral("txtLetter")).size(), 0);
    for (QLineEdit* edit : h.window.findChildren<QLineEdit*>()) {
      // Only the two counters are line edits anywhere in the window, even after a start.
      QVERIFY(edit == h.control("Text2") || edit == h.control("Text3"));
    }
    QVERIFY(h.form.txtLetter(1).Visible == false);
  }

  void captionsAndStartUpValues_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    auto row = [](const char* name, const char* caption) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption);
    };
    row("Label4", "Vorrelin");
    row("Frame1", "Which Half of the Alphabet?");
    row("optFirstHalf", "First Half");
    row("optSecondHalf", "Second Half");
    row("cmdStart", "&Start");
    row("Frame2", "Capital Or Lower Case?");
    row("optCapital", "Capital/Capital");
    row("optLowerCase", "Lower Case/Lower Case");
    row("optCapitalLower", "Capital/Lower Case");
    row("Label1", "Number of Attempts");
    row("Text2", "0");
    row("Label2", "Number of Pairs Removed");
    row("Text3", "0");
    row("cmdExit", "E&xit");
  }

  void captionsAndStartUpValues() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Harness h;
    QWidget* widget = h.control(name.toLatin1());
    QVERIFY(widget != nullptr);
    QString shown;
    // Each widget matches only one of these kinds. Radio buttons and push buttons both read
    // through QAbstractButton, and "&" stays in the caption as the access-key marker.
    if (auto* label = qobject_cast<QLabel*>(widget))
      shown = label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
      shown = frame->title();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      shown = button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
      shown = edit->text();
    QCOMPARE(shown, caption);
  }

  void optionsStartSelectedAsDesigned() {
    Harness h;
    QVERIFY(h.control<QRadioButton>("optFirstHalf")->isChecked());
    QVERIFY(!h.control<QRadioButton>("optSecondHalf")->isChecked());
    QVERIFY(h.control<QRadioButton>("optCapital")->isChecked());
    QVERIFY(!h.control<QRadioButton>("optLowerCase")->isChecked());
    QVERIFY(!h.control<QRadioButton>("optCapitalLower")->isChecked());
  }

  void fontsAreBoldAtTheirPixelSizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    auto row = [](const char* name, const char* family, int pixelSize) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(family) << pixelSize;
    };
    row("Label4", "Liberation Serif", 37);
    row("Frame1", "Liberation Sans", 16);
    row("optFirstHalf", "Liberation Sans", 16);
    row("optSecondHalf", "Liberation Sans", 16);
    row("cmdStart", "Liberation Sans", 32);
    row("Frame2", "Liberation Sans", 16);
    row("optCapital", "Liberation Sans", 16);
    row("optLowerCase", "Liberation Sans", 16);
    row("optCapitalLower", "Liberation Sans", 16);
    row("Label1", "Liberation Sans", 18);
    row("Text2", "Liberation Sans", 24);
    row("Label2", "Liberation Sans", 18);
    row("Text3", "Liberation Sans", 24);
    row("cmdExit", "Liberation Sans", 27);
  }

  void fontsAreBoldAtTheirPixelSizes() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    Harness h;
    const QFont font = h.control(name.toLatin1())->font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.weight(), QFont::Bold);
    QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    // The resolved-family check runs only where the font is installed. Elsewhere only the
    // requested family is checked.
    if (QFontDatabase::hasFamily(family))
      QCOMPARE(QFontInfo(font).family(), family);
  }

  // Labels lie beneath every other control, so Text2 covers the end of Label1.
  void labelsAreDrawnBeneathEverythingElse() {
    Harness h;
    // Sibling order is stacking order from bottom to top, so every label's index must be lower
    // than every other widget's.
    const QObjectList children = h.client()->children();
    qsizetype highestLabel = -1;
    qsizetype lowestOther = children.size();
    for (qsizetype i = 0; i < children.size(); ++i) {
      if (qobject_cast<QLabel*>(children[i])) {
        highestLabel = std::max(highestLabel, i);
      } else if (children[i]->isWidgetType()) {
        lowestOther = std::min(lowestOther, i);
      }
    }
    QVERIFY(highestLabel < lowestOther);

    const QImage image = h.grab();
    // x 226 lies in both Label1 (21 to 237) and Text2 (216 to 280), and x 572 lies in both Label2
    // (312 to 576) and Text3 (568 to 632). Pale cyan there shows the edit painted over the label.
    QCOMPARE(At(image, 226, 648), kPaleCyan);  // Label1's area, inside Text2
    QCOMPARE(At(image, 572, 648), kPaleCyan);  // Label2's area, inside Text3
  }

  void coloursOfTheControls() {
    Harness h;
    QVERIFY(h.show());
    const QImage image = h.grab();
    QCOMPARE(At(image, 5, 5), kLightOrange);
    QCOMPARE(At(image, 750, 600), kLightOrange);
    QCOMPARE(At(image, 70, 12), kLightOrange);   // Label4's ground
    QCOMPARE(At(image, 30, 150), kLightOrange);  // inside Frame1
    QCOMPARE(At(image, 320, 92), kLightCyan);    // cmdStart's face
    QCOMPARE(At(image, 672, 634), kLightCyan);   // cmdExit's face
    QCOMPARE(At(image, 222, 660), kPaleCyan);    // Text2
    QCOMPARE(At(image, 628, 660), kPaleCyan);    // Text3
    // Frame captions and the bottom labels use navy text; the title and the options use black.
    QCOMPARE(h.control("Frame1")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QCOMPARE(h.control("Label1")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QCOMPARE(h.control("Label4")->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(h.control("optCapital")->palette().color(QPalette::WindowText), QColor(Qt::black));
  }

  // Enabled, an option's caption is black; disabled, the style draws it greyed
  // and etched, with no black left in it.
  void disabledOptionsShowTheStylesGreyedCaption_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"optFirstHalf", "optSecondHalf", "optCapital", "optLowerCase", "optCapitalLower"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }

  void disabledOptionsShowTheStylesGreyedCaption() {
    QFETCH(QString, name);
    Harness h;
    QVERIFY(h.show());
    auto* option = h.control<QRadioButton>(qPrintable(name));
    const QPalette& palette = option->palette();
    const QColor grey = palette.color(QPalette::Disabled, QPalette::WindowText);
    const QColor etch = palette.color(QPalette::Disabled, QPalette::Light);
    // If the disabled grey were black or the background, the counts below could not tell the
    // enabled and disabled states apart.
    QVERIFY(grey != Qt::black && grey != kLightOrange);

    // The caption's area, right of the selection circle.
    QStyleOptionButton style;
    style.initFrom(option);
    // The caption rectangle is the area right of the selection circle, taken from the style.
    const QRect caption =
        option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
    auto count = [&](const QColor& colour) {
      // Each call grabs again, so a count always reflects the option's current state.
      const QImage image = option->grab(caption).toImage().convertToFormat(QImage::Format_RGB32);
      int n = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
          n += image.pixelColor(x, y) == colour ? 1 : 0;
      }
      return n;
    };

    QVERIFY(count(Qt::black) > 20);
    QCOMPARE(count(grey), 0);
    QCOMPARE(count(etch), 0);
    // Clicking a card before any start disables the options, and cmdStart enables them again.
    h.clickCard(0);
    QVERIFY(!option->isEnabled());
    QCOMPARE(count(Qt::black), 0);
    QVERIFY(count(grey) > 20);
    QVERIFY(count(etch) > 5);
    h.press("cmdStart");
    QVERIFY(count(Qt::black) > 20);
  }

  // The edge of a button lies on its designed outline and the light cyan face fills the rest.
  void buttonsFillTheirDesignedArea_data() {
    QTest::addColumn<QRect>("place");
    QTest::newRow("cmdStart") << QRect(316, 88, 121, 57);
    QTest::newRow("cmdExit") << QRect(668, 630, 65, 37);
  }

  void buttonsFillTheirDesignedArea() {
    QFETCH(QRect, place);
    Harness h;
    QVERIFY(h.show());
    const QImage image = h.grab();
    // Insetting by 2 keeps the face check off the edge. For cmdExit, the place's corners run from
    // 668,630 to 732,666 and the face's from 670,632 to 730,664.
    const QRect face = place.adjusted(2, 2, -2, -2);
    for (QPoint p : {place.topLeft(), place.topRight(), place.bottomLeft(), place.bottomRight()}) {
      // Any edge colour is accepted at the designed corners, as long as it is not the background.
      QVERIFY2(At(image, p.x(), p.y()) != kLightOrange,
               qPrintable(QStringLiteral("edge at %1,%2").arg(p.x()).arg(p.y())));
    }
    for (QPoint p : {face.topLeft(), face.topRight(), face.bottomLeft(), face.bottomRight()}) {
      QCOMPARE(At(image, p.x(), p.y()), kLightCyan);
    }
  }

  void blankCardsArePaleCyanInASunkenBorder() {
    Harness h;
    const QImage image = h.grab();
    for (int i = 0; i < 32; ++i) {
      // The four corners of the 85 by 109 inner area of each blank card must be pale cyan.
      const QPoint inner = Inner(i);
      for (QPoint p :
           {inner, inner + QPoint(84, 0), inner + QPoint(0, 108), inner + QPoint(84, 108)}) {
        QCOMPARE(At(image, p.x(), p.y()), kPaleCyan);
      }
    }
    // Card 0's two rings: shadow at the top and left, light at the bottom and right.
    QCOMPARE(At(image, 21, 200), QColor(128, 128, 128));
    // Card 0 spans x 21 to 109: the outer shadow is at 21, the dark inner shadow at 22, white
    // light at 109 and the inner light edge at 108.
    QCOMPARE(At(image, 22, 200), QColor(64, 64, 64));
    QCOMPARE(At(image, 109, 200), QColor(255, 255, 255));
    QCOMPARE(At(image, 108, 200), QColor(192, 192, 192));
    // Card 31 begins at 644,512, right of card 30's light edge.
    QCOMPARE(At(image, 644, 520), QColor(128, 128, 128));
    // Card 30 ends at 643 (555 + 88), so its white edge touches card 31's shadow at 644. Card 31
    // ends at 732, and 733 is background.
    QCOMPARE(At(image, 643, 520), QColor(255, 255, 255));
    QCOMPARE(At(image, 732, 520), QColor(255, 255, 255));
    QCOMPARE(At(image, 733, 520), kLightOrange);
  }

  // Rows are 112 pixels apart and cards 113 high: the lower row covers the last row of the upper.
  void neighbouringRowsOverlapByOneRow() {
    Harness h;
    const QImage image = h.grab();
    // Card 0 covers y 176 to 288. Card 8 starts at 288 and is drawn over card 0's last row,
    // leaving card 0's inner light ring at 287.
    QCOMPARE(At(image, 50, 287), QColor(192, 192, 192));  // card 0's inner ring, bottom
    QCOMPARE(At(image, 50, 288), QColor(128, 128, 128));  // card 8's outer ring, top
    // The last row covers y 512 to 624, so 625 is background.
    QCOMPARE(At(image, 50, 624), QColor(255, 255, 255));  // the last row's bottom edge
    QCOMPARE(At(image, 50, 625), kLightOrange);
  }

  // A cell is drawn unscaled from the inner top left: its left 85 columns and
  // all 108 rows show, with one pale cyan row beneath.
  void picturesAreClippedNotScaled() {
    Harness h;
    h.press("cmdStart");
    h.clickCard(31);  // value 32: cell 15 of the capitals
    const QImage image = h.grab();
    const QImage back = Cell(":/strips/letters.png", 39);
    const QImage face = Cell(":/strips/letters.png", 15);
    // Card 0 was not clicked and still shows the back, cell 39. Both blocks compare at the
    // unscaled 85 by 108 size.
    QCOMPARE(FirstDifference(image, Inner(0), back, {85, 108}), QString());
    QCOMPARE(FirstDifference(image, Inner(31), face, {85, 108}), QString());
    for (int x = 0; x < 85; ++x) {
      // The inner area is 109 rows tall but the cell shows only 108, leaving the bottom row pale
      // cyan.
      QCOMPARE(At(image, Inner(0).x() + x, Inner(0).y() + 108), kPaleCyan);
      QCOMPARE(At(image, Inner(31).x() + x, Inner(31).y() + 108), kPaleCyan);
    }
    // The cell's 86th column would be where the inner ring's light edge is.
    QCOMPARE(At(image, Inner(0).x() + 85, Inner(0).y() + 50), QColor(192, 192, 192));
  }
};

VORRELIN_WINDOW_TEST_MAIN(WindowLayoutTest)

#include "window_layout_test.moc"
