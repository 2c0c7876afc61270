#pragma once

#include <QPointF>
#include <QRgb>

#include <array>

#include "picture.h"

namespace vorrelin::strips {

// Tiles are taller than cells: the four full rows of tiles start at 110 * r,
// a white line follows at y = 440 and the last row, cut by the picture's
// bottom edge, starts below it.
inline constexpr int kTileWidth = kCellWidth;
inline constexpr int kTileHeight = 110;
inline constexpr int kFullTileRows = 4;
inline constexpr int kWhiteLineY = kFullTileRows * kTileHeight;  // 440
inline constexpr int kLastTileRowY = kWhiteLineY + 1;            // 441

// Number of shades from a tile's border colour to its centre colour. The
// lower-case strip stores them as palette entries 1..89.
inline constexpr int kShades = 89;

inline constexpr QRgb kWhite = qRgb(255, 255, 255);
inline constexpr QRgb kBlack = qRgb(0, 0, 0);

inline constexpr QRgb kLettersBorder = qRgb(4, 10, 153);
inline constexpr QRgb kLettersCentre = qRgb(102, 255, 255);
inline constexpr QRgb kLettersGlyph = qRgb(255, 153, 0);
inline constexpr QRgb kLettersShadow = kBlack;

inline constexpr QRgb kLowerCaseBorder = qRgb(241, 15, 15);
inline constexpr QRgb kLowerCaseCentre = qRgb(255, 209, 209);
inline constexpr QRgb kLowerCaseGlyph = kBlack;
inline constexpr QRgb kLowerCaseShadow = kWhite;

// The lower-case palette: glyphs, the shades, the shadows and the white line.
inline constexpr int kPaletteSize = 256;
inline constexpr int kPaletteGlyph = 0;
inline constexpr int kPaletteFirstShade = 1;
inline constexpr int kPaletteWhite = kPaletteFirstShade + kShades;  // 90

// The alphabet: letter n (1..32) is kFirstCapital + n - 1 and
// kFirstLowerCase + n - 1, drawn in cell n - 1.
inline constexpr int kLetters = 32;
inline constexpr char32_t kFirstCapital = U'\u0410';
inline constexpr char32_t kFirstLowerCase = U'\u0430';
// Letters whose ink height sets the glyph size: a capital without overshoot
// for the cap height, a lower-case letter without ascender for the x-height.
inline constexpr char32_t kCapitalHeightReference = U'\u041D';
inline constexpr char32_t kXHeightReference = U'\u043D';
inline constexpr double kCapitalHeight = 45.0;
inline constexpr double kXHeight = 25.0;

// Below a tile's top; glyphs stand on it.
inline constexpr int kBaseline = 75;
inline constexpr int kShadowOffset = 2;

// The slanted stroke of cell 32, in cell coordinates, shadow included.
inline constexpr int kStrokeCell = 32;
inline constexpr int kStrokeLeft = 42;
inline constexpr int kStrokeTop = 40;
inline constexpr int kStrokeRight = 54;
inline constexpr int kStrokeBottom = 48;

// The card-back photograph replaces the last row's tiles in these cells of
// the capitals strip.
inline constexpr std::array kPhotoCells = {37, 38, 39};
inline constexpr int kPhotoWidth = kCellWidth;
inline constexpr int kPhotoHeight = kStripHeight - kLastTileRowY;  // 99

// The icon: a plain window seen at an angle, drawn at each size of
// assets/CMakeLists.txt.
inline constexpr std::array kIconSizes = {VORRELIN_ICON_SIZES};
// The window's corners as fractions of the icon, clockwise from the top left:
// its right side turns away from the viewer, so that edge is shorter.
inline constexpr std::array kIconWindowCorners = {QPointF(0.05, 0.08), QPointF(0.95, 0.25),
                                                  QPointF(0.95, 0.77), QPointF(0.05, 0.93)};
// Parts of the window as fractions of its own width and height.
inline constexpr double kIconFrame = 0.05;
inline constexpr double kIconTitleBarBottom = 0.25;
inline constexpr double kIconButtonSize = 0.11;
inline constexpr double kIconButtonPitch = 0.143;
inline constexpr int kIconButtons = 3;
// Below this size the title bar's buttons would be a smudge.
inline constexpr int kIconSmallestWithButtons = 32;
// As fractions of the icon's size, with a floor of one pixel.
inline constexpr double kIconShadowShift = 0.03;
inline constexpr double kIconOutlineWidth = 1.0 / 48;

inline constexpr QRgb kIconOutline = qRgb(8, 14, 70);
inline constexpr QRgb kIconFrameColour = qRgb(40, 60, 170);
inline constexpr QRgb kIconTitleLeft = kLettersBorder;
inline constexpr QRgb kIconTitleRight = qRgb(60, 170, 255);
inline constexpr QRgb kIconClientTop = qRgb(255, 226, 190);
inline constexpr QRgb kIconClientBottom = qRgb(255, 192, 128);  // the game window's colour
inline constexpr QRgb kIconButton = qRgb(235, 245, 255);
inline constexpr QRgb kIconShadow = qRgba(0, 0, 0, 70);

inline constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// 96 dots per inch, written into every PNG so that the files do not depend
// on the screen the tool runs with.
inline constexpr int kDotsPerMeter = 3780;

}  // namespace vorrelin::strips
