// The baseline the start-up targets are set against: a Qt window of the game
// window's size that shows one line of text in the game's title font, on a
// label in the title's place. It is the least that any window with text
// costs: the font database, one face loaded and glyphs rasterised.
//
// The label fills its ground in its own colour, so that the benchmark can see
// it painted; its text is painted in the same pass into the window's backing
// store, which Qt puts on the screen in one go.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "design.h"

int main(int argc, char* argv[]) {
  namespace design = vorrelin::design;
  QApplication app(argc, argv);
  QWidget window;
  window.resize(design::kClientSize);

  // Built as the game window builds its fonts.
  QFont font(QString::fromLatin1(design::kTitleFont.family));
  font.setStyleHint(design::kTitleFont.hint);
  font.setPixelSize(design::kTitleFont.pixelSize);
  font.setWeight(QFont::Bold);

  auto* label = new QLabel(QStringLiteral("Vorrelin"), &window);
  label->setGeometry(design::kLabel4);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, design::kLightOrange);
  palette.setColor(QPalette::WindowText, design::kBlack);
  label->setPalette(palette);

  window.show();
  return QApplication::exec();
}
