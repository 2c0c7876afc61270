#pragma once

// The window's design: places and sizes in pixels (at 96 dots per inch),
// colours and fonts. Places are relative to the control's container: the
// client area, or the frame that holds an option button.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace vorrelin::design {

// Qt's classic Windows style: frames with the caption on their outline, flat
// button faces in the palette's button colour.
inline constexpr const char* kStyle = "Windows";

inline constexpr QSize kClientSize{759, 680};
// The frameless top-level window draws its own thin border around the client area.
inline constexpr int kWindowBorder = 1;

inline constexpr QRect kLabel4{63, 8, 633, 57};
inline constexpr QRect kFrame1{21, 64, 273, 97};
inline constexpr QRect kOptFirstHalf{24, 32, 169, 17};
inline constexpr QRect kOptSecondHalf{24, 56, 169, 17};
inline constexpr QRect kCmdStart{316, 88, 121, 57};
inline constexpr QRect kFrame2{460, 64, 273, 97};
inline constexpr QRect kOptCapital{16, 24, 169, 17};
inline constexpr QRect kOptLowerCase{16, 44, 233, 17};
inline constexpr QRect kOptCapitalLower{16, 64, 233, 17};
inline constexpr QRect kLabel1{21, 632, 217, 33};
inline constexpr QRect kText2{216, 632, 65, 33};
inline constexpr QRect kLabel2{312, 632, 265, 33};
inline constexpr QRect kText3{568, 632, 65, 33};
inline constexpr QRect kCmdExit{668, 630, 65, 37};

// Cards: eight to a row; rows are one pixel closer than a card is tall, so they overlap.
inline constexpr int kCardColumns = 8;
inline constexpr QPoint kCardOrigin{21, 176};
inline constexpr QPoint kCardStep{89, 112};
inline constexpr QSize kCardSize{89, 113};
inline constexpr int kCardBorder = 2;

constexpr QRect CardRect(int index) {
  return {kCardOrigin.x() + kCardStep.x() * (index % kCardColumns),
          kCardOrigin.y() + kCardStep.y() * (index / kCardColumns), kCardSize.width(),
          kCardSize.height()};
}

inline constexpr QColor kLightOrange{255, 192, 128};
inline constexpr QColor kLightCyan{128, 255, 255};
inline constexpr QColor kPaleCyan{192, 255, 255};
inline constexpr QColor kNavy{0, 0, 128};
inline constexpr QColor kBlack{0, 0, 0};  // also the window's border

// The card's sunken edge: an outer and an inner ring, shadowed at the top and left.
inline constexpr QColor kEdgeOuterShadow{128, 128, 128};
inline constexpr QColor kEdgeOuterLight{255, 255, 255};
inline constexpr QColor kEdgeInnerShadow{64, 64, 64};
inline constexpr QColor kEdgeInnerLight{192, 192, 192};

// Faces of the design and the metric-compatible faces that stand in for them:
// "Times New Roman" -> Liberation Serif, "MS Sans Serif" and "Arial" -> Liberation Sans.
// Every font is bold; sizes are in pixels. The style hint picks a fallback when a face is missing.
struct FontSpec {
  const char* family;
  QFont::StyleHint hint;
  int pixelSize;
};

// The font of a spec, built the same way wherever the game's text is drawn.
inline QFont MakeFont(const FontSpec& spec) {
  QFont font(QString::fromLatin1(spec.family));
  font.setStyleHint(spec.hint);
  font.setPixelSize(spec.pixelSize);
  font.setWeight(QFont::Bold);
  return font;
}

inline constexpr FontSpec kTitleFont{"Liberation Serif", QFont::Serif, 37};
inline constexpr FontSpec kOptionFont{"Liberation Sans", QFont::SansSerif, 16};
inline constexpr FontSpec kLabelFont{"Liberation Sans", QFont::SansSerif, 18};
inline constexpr FontSpec kCounterFont{"Liberation Sans", QFont::SansSerif, 24};
inline constexpr FontSpec kStartFont{"Liberation Sans", QFont::SansSerif, 32};
inline constexpr FontSpec kExitFont{"Liberation Sans", QFont::SansSerif, 27};

inline constexpr const char* kLettersStrip = ":/strips/letters.png";
inline constexpr const char* kLowerCaseStrip = ":/strips/lower_case.png";
// The icon sizes the window decodes at start, of those assets/CMakeLists.txt
// lists; the larger ones are for the desktop only, as decoding them would slow
// the start.
inline constexpr int kWindowIconSizes[] = {16, 32, 48, 64};
inline constexpr const char* kIconPathPattern = ":/icons/vorrelin-%1.png";

}  // namespace vorrelin::design
