/*
 * Draws the two picture strips from the font's letter outlines. Each strip starts as a grid of
 * shaded tiles written pixel by pixel, with a white line between the full rows and the cut last
 * row. Glyphs and the slanted stroke are then painted over it, each above its own shadow. The
 * capitals strip is antialiased, gets the photograph pasted into three cells and ends as 24-bit
 * RGB. The lower-case strip is drawn unsmoothed, then turned into an indexed image whose palette
 * must hold every pixel's colour.
 */
#include "strips.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "constants.h"

namespace vorrelin::strips {
namespace {

// Brightens quickly near the border and levels off towards the middle, so a
// tile reads as a raised button with a broad light face behind the glyph.
double ShadeCurve(double s) {
  // Maps a distance ratio 0..1 to brightness 0..1: s = 0.25 gives 1 - 0.75³ ≈ 0.578, and s = 0.5
  // already gives 0.875.
  return 1.0 - (1.0 - s) * (1.0 - s) * (1.0 - s);
}

// Shade 0 (the border) .. kShades - 1 (the centre) of a pixel inside a tile.
// The shades follow nested rectangles of the tile's proportions.
int ShadeLevel(int x, int y) {
  constexpr double kHalfWidth = (kTileWidth - 2) / 2;
  constexpr double kHalfHeight = (kTileHeight - 2) / 2;
  // The smaller ratio decides. For example, a pixel 13 rows below the tile's top and far from its
  // sides gets down = 13 / 54 ≈ 0.241, and 0.562 * 88 rounds to shade 49.
  const double across = std::min(x, kTileWidth - 1 - x) / kHalfWidth;
  const double down = std::min(y, kTileHeight - 1 - y) / kHalfHeight;
  return static_cast<int>(std::lround(ShadeCurve(std::min(across, down)) * (kShades - 1)));
}

QRgb ShadeColour(QRgb border, QRgb centre, int level) {
  // Level 0 gives the border colour and kShades - 1 the centre colour; each channel is mixed
  // linearly and rounded.
  const double t = static_cast<double>(level) / (kShades - 1);
  const auto mix = [t](int from, int to) {
    return static_cast<int>(std::lround(from + (to - from) * t));
  };
  return qRgb(mix(qRed(border), qRed(centre)), mix(qGreen(border), qGreen(centre)),
              mix(qBlue(border), qBlue(centre)));
}

QImage NewImage(QImage::Format format) {
  QImage image(kStripWidth, kStripHeight, format);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  return image;
}

// A tile spans its cell's columns, from its own top.
QPoint TileTopLeft(int cell) {
  const int row = cell / kStripColumns;
  const int top = row < kFullTileRows ? row * kTileHeight : kLastTileRowY;
  return {CellPlace(cell).x, top};
}

QImage PaintTiles(QRgb border, QRgb centre) {
  QImage image = NewImage(QImage::Format_RGB32);
  for (int y = 0; y < kStripHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    if (y == kWhiteLineY) {
      std::fill_n(line, kStripWidth, kWhite);
      continue;
    }
    // Full rows repeat every 110 pixels. Below the white line tileY counts from 441, so the last
    // row is shaded as the top of a tile cut off by the strip's bottom edge.
    const int tileY = y < kWhiteLineY ? y % kTileHeight : y - kLastTileRowY;
    for (int x = 0; x < kStripWidth; ++x) {
      line[x] = ShadeColour(border, centre, ShadeLevel(x % kTileWidth, tileY));
    }
  }
  return image;
}

void PaintShape(QPainter& painter, const QPainterPath& shape, QRgb colour, QRgb shadow) {
  // The shadow is painted first so the shape covers it, leaving a fringe of kShadowOffset pixels
  // below and to the right.
  painter.fillPath(shape.translated(kShadowOffset, kShadowOffset), QColor(shadow));
  painter.fillPath(shape, QColor(colour));
}

// Letters centred across their tiles, standing on the baseline.
void PaintGlyphs(QPainter& painter, const std::vector<QPainterPath>& glyphs, QRgb colour,
                 QRgb shadow) {
  for (int cell = 0; cell < kLetters; ++cell) {
    const QPainterPath& glyph = glyphs.at(static_cast<std::size_t>(cell));
    const QPoint tile = TileTopLeft(cell);
    // Font paths have their origin on the baseline, so only the horizontal offset is computed;
    // rounding keeps each glyph on a whole-pixel offset within its tile.
    const double dx = std::round(kTileWidth / 2.0 - glyph.boundingRect().center().x());
    PaintShape(painter, glyph.translated(tile.x() + dx, tile.y() + kBaseline), colour, shadow);
  }
}

// A short stroke leaning right; with its shadow it fills the stroke box.
void PaintStroke(QPainter& painter, QRgb colour, QRgb shadow) {
  const StripRect cell = CellPlace(kStrokeCell);
  const double left = cell.x + kStrokeLeft;
  const double top = cell.y + kStrokeTop;
  // The shadow adds kShadowOffset to the right and bottom, so these edges are pulled in by it; the
  // shadow's right edge then lands just past column 54 and its bottom just past row 48.
  const double right = cell.x + kStrokeRight + 1 - kShadowOffset;
  const double bottom = cell.y + kStrokeBottom + 1 - kShadowOffset;
  constexpr double kThickness = 5;
  QPainterPath stroke;
  // A parallelogram 5 pixels wide at top and bottom, running from the top right down to the bottom
  // left.
  stroke.addPolygon(QPolygonF(
      {{right - kThickness, top}, {right, top}, {left + kThickness, bottom}, {left, bottom}}));
  stroke.closeSubpath();
  PaintShape(painter, stroke, colour, shadow);
}

QList<QRgb> LowerCasePalette() {
  // Entries past kPaletteWhite stay as black filler; black glyphs still map to entry 0, because
  // the lookup below covers only entries 0..90.
  QList<QRgb> palette(kPaletteSize, kBlack);
  palette[kPaletteGlyph] = kLowerCaseGlyph;
  for (int level = 0; level < kShades; ++level) {
    palette[kPaletteFirstShade + level] = ShadeColour(kLowerCaseBorder, kLowerCaseCentre, level);
  }
  palette[kPaletteWhite] = kWhite;
  return palette;
}

// Maps every pixel to its palette entry; a colour outside the palette is a
// drawing fault, not something to approximate.
QImage ToPalette(const QImage& image, const QList<QRgb>& palette) {
  QHash<QRgb, uchar> index;
  for (int i = 0; i <= kPaletteWhite; ++i) {
    index.insert(palette[i], static_cast<uchar>(i));
  }
  QImage indexed = NewImage(QImage::Format_Indexed8);
  indexed.setColorTable(palette);
  for (int y = 0; y < image.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* to = indexed.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      // Palette entries made by qRgb are fully opaque, so the alpha byte is forced to 0xff before
      // the lookup.
      const auto found = index.constFind(from[x] | 0xff000000u);
      if (found == index.constEnd()) {
        throw std::runtime_error("lower-case strip: pixel (" + std::to_string(x) + ", " +
                                 std::to_string(y) + ") has a colour outside the palette");
      }
      to[x] = *found;
    }
  }
  return indexed;
}

}  // namespace

std::vector<QPainterPath> LetterOutlines(const QRawFont& font, char32_t first, char32_t reference,
                                         double height) {
  const auto outline = [&font](char32_t letter) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&letter, 1));
    // Glyph index 0 is the font's missing-glyph mark. A letter that maps to it, or to more than
    // one glyph, stops the run with its code point in hex.
    if (glyphs.size() != 1 || glyphs.front() == 0 || !font.supportsCharacter(letter)) {
      throw std::runtime_error("the font has no glyph for U+" +
                               QString::number(letter, 16).toUpper().toStdString());
    }
    return font.pathForGlyph(glyphs.front());
  };
  // One scale for the whole alphabet, fixed by the reference letter's ink height: an ink height of
  // 90 at the loaded size would give 0.5 for a target of 45.
  const double scale = height / outline(reference).boundingRect().height();
  const QTransform toSize = QTransform::fromScale(scale, scale);
  std::vector<QPainterPath> letters;
  for (char32_t letter = first; letter < first + kLetters; ++letter) {
    letters.push_back(toSize.map(outline(letter)));
  }
  return letters;
}

QImage PaintLettersStrip(const std::vector<QPainterPath>& capitals, const QImage& photo) {
  // Checked before any painting, because the copy below reads exactly kPhotoWidth pixels from each
  // of kPhotoHeight rows.
  if (photo.size() != QSize(kPhotoWidth, kPhotoHeight)) {
    throw std::runtime_error("the card-back photograph must be " + std::to_string(kPhotoWidth) +
                             " x " + std::to_string(kPhotoHeight) + " pixels");
  }
  QImage image = PaintTiles(kLettersBorder, kLettersCentre);
  {
    // The painter lives in this block so that it has finished with the image before the photograph
    // is written into the image's scan lines.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintGlyphs(painter, capitals, kLettersGlyph, kLettersShadow);
    PaintStroke(painter, kLettersGlyph, kLettersShadow);
  }
  const QImage source = photo.convertToFormat(QImage::Format_RGB32);
  for (const int cell : kPhotoCells) {
    // The photograph covers the cut last tile row of each photo cell, from y = 441 to the strip's
    // bottom.
    const int left = TileTopLeft(cell).x();
    for (int y = 0; y < kPhotoHeight; ++y) {
      const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
      std::copy_n(from, kPhotoWidth,
                  reinterpret_cast<QRgb*>(image.scanLine(kLastTileRowY + y)) + left);
    }
  }
  return image.convertToFormat(QImage::Format_RGB888);
}

QImage PaintLowerCaseStrip(const std::vector<QPainterPath>& lowerCase) {
  QImage image = PaintTiles(kLowerCaseBorder, kLowerCaseCentre);
  {
    // Unsmoothed, so that every pixel is a palette colour.
    QPainter painter(&image);
    // Black glyphs land on entry 0, and white shadows on entry 90, the same entry as the white
    // line.
    PaintGlyphs(painter, lowerCase, kLowerCaseGlyph, kLowerCaseShadow);
    PaintStroke(painter, kLowerCaseGlyph, kLowerCaseShadow);
  }
  return ToPalette(image, LowerCasePalette());
}

}  // namespace vorrelin::strips
