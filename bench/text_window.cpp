// The baseline the start-up targets are set against: a Qt window of the game
// window's size, on the game's light orange ground, that shows the texts of
// the game's first frame, each in its font and colour on a plain label at its
// control's place, and nothing else. It is the least that any window showing
// the game's text costs: the font database, two faces at six sizes, glyphs.
// The access keys' underlines of Start and Exit are lines, not glyphs, and
// are left out.
//
// With --one-line it shows only the title, for reference.

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <cstring>
#include <iterator>
#include <span>

#include "design.h"

namespace {

namespace design = vorrelin::design;

struct Text {
  const char* text;
  QRect place;  // in the client area
  design::FontSpec font;
  QColor colour;
  Qt::Alignment alignment;
};

constexpr Qt::Alignment kLeftTop = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;

QRect InFrame(const QRect& frame, const QRect& place) {
  return place.translated(frame.topLeft());
}

}  // namespace

int main(int argc, char* argv[]) {
  const Text texts[] = {
      {"Vorrelin", design::kLabel4, design::kTitleFont, design::kBlack,
       Qt::AlignHCenter | Qt::AlignTop},
      {"Number of Attempts", design::kLabel1, design::kLabelFont, design::kNavy, kLeftTop},
      {"Number of Pairs Removed", design::kLabel2, design::kLabelFont, design::kNavy, kLeftTop},
      {"Which Half of the Alphabet?", design::kFrame1, design::kOptionFont, design::kNavy,
       kLeftTop},
      {"First Half", InFrame(design::kFrame1, design::kOptFirstHalf), design::kOptionFont,
       design::kBlack, kLeftMiddle},
      {"Second Half", InFrame(design::kFrame1, design::kOptSecondHalf), design::kOptionFont,
       design::kBlack, kLeftMiddle},
      {"Start", design::kCmdStart, design::kStartFont, design::kBlack, Qt::AlignCenter},
      {"Capital Or Lower Case?", design::kFrame2, design::kOptionFont, design::kNavy, kLeftTop},
      {"Capital/Capital", InFrame(design::kFrame2, design::kOptCapital), design::kOptionFont,
       design::kBlack, kLeftMiddle},
      {"Lower Case/Lower Case", InFrame(design::kFrame2, design::kOptLowerCase),
       design::kOptionFont, design::kBlack, kLeftMiddle},
      {"Capital/Lower Case", InFrame(design::kFrame2, design::kOptCapitalLower),
       design::kOptionFont, design::kBlack, kLeftMiddle},
      {"0", design::kText2, design::kCounterFont, design::kBlack, Qt::AlignCenter},
      {"0", design::kText3, design::kCounterFont, design::kBlack, Qt::AlignCenter},
      {"Exit", design::kCmdExit, design::kExitFont, design::kBlack, Qt::AlignCenter},
  };
  const bool oneLine = argc > 1 && std::strcmp(argv[1], "--one-line") == 0;

  QApplication app(argc, argv);
  QWidget window;
  window.resize(design::kClientSize);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, design::kLightOrange);
  window.setPalette(palette);

  for (const Text& text : std::span(texts).first(oneLine ? 1 : std::size(texts))) {
    auto* label = new QLabel(QString::fromLatin1(text.text), &window);
    label->setGeometry(text.place);
    label->setFont(design::MakeFont(text.font));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(text.alignment);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, text.colour);
    label->setPalette(colours);
  }

  window.show();
  return QApplication::exec();
}
