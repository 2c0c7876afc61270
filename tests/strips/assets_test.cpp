// The committed strips and icons, read back through the embedded resources.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QResource>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The strips' layout, written out here rather than taken from the generator.
constexpr int kStripWidth = 720;
constexpr int kStripHeight = 540;
constexpr int kCellWidth = 90;
constexpr int kCellHeight = 108;
// Tiles are 2 pixels taller than cells, so each tile row sits 2 rows lower against the cell grid
// than the one before it; the four full tile rows end at 4 × 110 = 440, where the white line lies.
constexpr int kTileHeight = 110;
constexpr int kWhiteLineY = 440;
constexpr int kLastTileRowY = 441;
// One row below the last ink row of a flat letter in row 0, in cell coordinates; the baseline test
// adds 2 per row for the drift between tiles and cells.
constexpr int kBaseline = 75;
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// The committed files on disk, whose directory the build passes in as a macro; the embedded
// resources are compared against them.
const QString kAssetsDir = QStringLiteral(VORRELIN_ASSETS_DIR);

// On a failed open this records a non-fatal failure and returns an empty array, so a comparison
// against it fails as well instead of the test stopping. QFile also opens ":/" resource paths,
// which the header test relies on.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot open " << path.toStdString();
    return {};
  }
  return file.readAll();
}

// Cells are numbered row by row, eight to a row: cell 9 is column 1 of row 1, at (90, 108).
QRect CellRect(int cell) {
  return {(cell % 8) * kCellWidth, (cell / 8) * kCellHeight, kCellWidth, kCellHeight};
}

// Tile rows 0 to 3 start at 110 × row. Row 4 starts at 441, just below the white line, and the
// intersection cuts its 110 rows to the 99 the strip has left (441 to 539). For example, cell 12
// gives (360, 110, 90, 110).
QRect TileRect(int cell) {
  const int row = cell / 8;
  const int top = row < 4 ? row * kTileHeight : kLastTileRowY;
  return QRect((cell % 8) * kCellWidth, top, kCellWidth, kTileHeight)
      .intersected(QRect(0, 0, kStripWidth, kStripHeight));
}

QRgb Pixel(const QImage& image, int x, int y) {
  // Forcing the alpha byte to full lets a pixel compare equal to the opaque qRgb constants
  // whatever alpha the image holds.
  return image.pixel(x, y) | 0xff000000u;
}

// Bounding box, in strip coordinates, of the pixels of `area` that have the colour.
QRect BoundsOf(const QImage& image, const QRect& area, QRgb colour) {
  // A null rectangle that grows with each matching 1×1 rectangle; it stays empty when no pixel has
  // the colour, which the callers test with isEmpty.
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (Pixel(image, x, y) == colour) {
        bounds |= QRect(x, y, 1, 1);
      }
    }
  }
  return bounds;
}

// resource is the path inside the embedded resources, and file is the same asset's path relative
// to the assets directory.
struct ResourceCase {
  const char* resource;
  const char* file;
  int size;  // icons are square; 0 for a strip
};

const std::vector<ResourceCase> kResources = {
    {":/strips/letters.png", "letters.png", 0},
    {":/strips/lower_case.png", "lower_case.png", 0},
    {":/icons/vorrelin-16.png", "icons/vorrelin-16.png", 16},
    {":/icons/vorrelin-32.png", "icons/vorrelin-32.png", 32},
    {":/icons/vorrelin-48.png", "icons/vorrelin-48.png", 48},
    {":/icons/vorrelin-64.png", "icons/vorrelin-64.png", 64},
    {":/icons/vorrelin-128.png", "icons/vorrelin-128.png", 128},
    {":/icons/vorrelin-256.png", "icons/vorrelin-256.png", 256},
};

// Each asset must be stored without compression and be byte for byte its committed file, so the
// embedded PNG is not a re-encoding.
TEST(AssetResources, HoldTheCommittedFilesStoredAsTheyAre) {
  for (const auto& [resource, file, size] : kResources) {
    SCOPED_TRACE(resource);
    const QResource entry(QString::fromLatin1(resource));
    // ASSERT returns from the whole test body, so an invalid entry also skips the entries after
    // it.
    ASSERT_TRUE(entry.isValid());
    EXPECT_EQ(entry.compressionAlgorithm(), QResource::NoCompression);
    EXPECT_EQ(entry.uncompressedData(), ReadAll(kAssetsDir + '/' + QString::fromLatin1(file)));
  }
}

// The IHDR fields the tests check; the defaulted == lets one EXPECT_EQ compare all four.
struct PngHeader {
  std::uint32_t width;
  std::uint32_t height;
  int bitDepth;
  int colourType;
  friend bool operator==(const PngHeader&, const PngHeader&) = default;
};

// The PNG fields are big-endian at fixed offsets: the chunk type at 12, then width at 16, height
// at 20, bit depth at 24 and colour type at 25.
PngHeader ReadPngHeader(const QByteArray& png) {
  const auto byte = [&png](int i) { return static_cast<std::uint8_t>(png.at(i)); };
  const auto word = [&byte](int i) {
    return std::uint32_t{byte(i)} << 24 | std::uint32_t{byte(i + 1)} << 16 |
           std::uint32_t{byte(i + 2)} << 8 | byte(i + 3);
  };
  // Both checks are non-fatal, so a bad signature is reported and the fields are still read and
  // compared.
  EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
  EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
  return {word(16), word(20), byte(24), byte(25)};
}

TEST(AssetFiles, HaveTheirSizesAndPixelFormats) {
  // These are the colour types of the PNG standard: 2 truecolour, 3 palette, 6 truecolour with
  // alpha.
  constexpr int kTrueColour = 2;
  constexpr int kPalette = 3;
  constexpr int kTrueColourAlpha = 6;
  for (const auto& [resource, file, size] : kResources) {
    SCOPED_TRACE(file);
    const PngHeader header = ReadPngHeader(ReadAll(QString::fromLatin1(resource)));
    if (size == 0) {
      // letters.png must be truecolour and lower_case.png palette based; every asset uses 8 bits
      // per channel or per index.
      const int type = QString::fromLatin1(file) == "letters.png" ? kTrueColour : kPalette;
      EXPECT_EQ(header, (PngHeader{kStripWidth, kStripHeight, 8, type}));
    } else {
      const auto side = static_cast<std::uint32_t>(size);
      EXPECT_EQ(header, (PngHeader{side, side, 8, kTrueColourAlpha}));
    }
  }
}

// The palette must hold black at 0, reddish shades at 1 to 89, and white at 90. The shades grow
// strictly lighter in green and blue and never darker in red. No pixel may use an index above 90.
TEST(LowerCaseStrip, UsesOnlyBlackTheReddishShadesAndWhite) {
  const QImage strip(QStringLiteral(":/strips/lower_case.png"));
  // In Format_Indexed8 each scan-line byte is a palette index, which the scan for the highest
  // index below depends on.
  ASSERT_EQ(strip.format(), QImage::Format_Indexed8);
  ASSERT_EQ(strip.colorCount(), 256);
  EXPECT_EQ(strip.color(0), kBlack);
  EXPECT_EQ(strip.color(1), qRgb(241, 15, 15));
  EXPECT_EQ(strip.color(89), qRgb(255, 209, 209));
  EXPECT_EQ(strip.color(90), kWhite);
  for (int i = 2; i <= 89; ++i) {
    const QRgb darker = strip.color(i - 1);
    const QRgb lighter = strip.color(i);
    EXPECT_LE(qRed(darker), qRed(lighter)) << i;
    EXPECT_LT(qGreen(darker), qGreen(lighter)) << i;
    EXPECT_LT(qBlue(darker), qBlue(lighter)) << i;
  }
  int highest = 0;
  for (int y = 0; y < strip.height(); ++y) {
    const uchar* line = strip.constScanLine(y);
    // Only the first width bytes of a scan line are pixels, and any bytes after them are padding,
    // hence line + width.
    highest = std::max(highest, static_cast<int>(*std::max_element(line, line + strip.width())));
  }
  EXPECT_LE(highest, 90);
}

// Everything that differs between the two strips; the parameterised layout tests read all
// strip-specific colours and cells from here.
struct StripLook {
  const char* resource;
  QRgb border;
  QRgb centre;
  QRgb glyph;
  QRgb shadow;
  // Cells with a blank tile; the first of them serves as the reference blank cell in several
  // tests.
  std::vector<int> emptyCells;
  // Cells that carry the photograph, where the border and the row below the white line are not
  // checked.
  std::vector<int> photoCells;
  double glyphHeight;  // of a flat letter: cap height or x-height
};

// gtest prints the parameter with this in failure messages, so a failure shows just the resource
// path.
void PrintTo(const StripLook& look, std::ostream* out) {
  *out << look.resource;
}

// Cells 33 to 36 are blank, and 37 to 39 carry the photograph.
const StripLook kLetters = {":/strips/letters.png",
                            qRgb(4, 10, 153),
                            qRgb(102, 255, 255),
                            qRgb(255, 153, 0),
                            kBlack,
                            {33, 34, 35, 36},
                            {37, 38, 39},
                            45};
// Here the shadow is white, all of cells 33 to 39 are blank, and the letter height is an x-height.
const StripLook kLowerCase = {":/strips/lower_case.png",
                              qRgb(241, 15, 15),
                              qRgb(255, 209, 209),
                              kBlack,
                              kWhite,
                              {33, 34, 35, 36, 37, 38, 39},
                              {},
                              25};

class StripLayout : public ::testing::TestWithParam<StripLook> {
 protected:
  void SetUp() override {
    // Converting to RGB32 lets the palette strip and the truecolour strip be read and compared in
    // the same way.
    strip_ = QImage(QString::fromLatin1(GetParam().resource)).convertToFormat(QImage::Format_RGB32);
    // A fatal failure in SetUp keeps the test body from running.
    ASSERT_EQ(strip_.size(), QSize(kStripWidth, kStripHeight));
  }
  bool IsPhoto(int cell) const {
    const auto& photos = GetParam().photoCells;
    return std::find(photos.begin(), photos.end(), cell) != photos.end();
  }
  // The copy is in cell coordinates, so y 0 is the cell's top, which lies 2 × row above its tile's
  // top.
  QImage Cell(int cell) const { return strip_.copy(CellRect(cell)); }

  QImage strip_;
};

TEST_P(StripLayout, TilesHaveTheBorderColourAllRoundAndEmptyTilesTheCentreColour) {
  const StripLook& look = GetParam();
  for (int cell = 0; cell < 40; ++cell) {
    if (IsPhoto(cell)) {
      continue;
    }
    SCOPED_TRACE(cell);
    const QRect tile = TileRect(cell);
    // This is true only for row 4, whose tiles are cut to 99 rows, so their last row is not a
    // border.
    const bool cutOff = tile.height() < kTileHeight;
    for (int x = tile.left(); x <= tile.right(); ++x) {
      EXPECT_EQ(Pixel(strip_, x, tile.top()), look.border);
      if (!cutOff) {
        EXPECT_EQ(Pixel(strip_, x, tile.bottom()), look.border);
      }
    }
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
      EXPECT_EQ(Pixel(strip_, tile.left(), y), look.border);
      EXPECT_EQ(Pixel(strip_, tile.right(), y), look.border);
    }
  }
  for (const int cell : look.emptyCells) {
    const QPoint topLeft = TileRect(cell).topLeft();
    // These are the two pixels at the middle of the 90×110 tile.
    EXPECT_EQ(Pixel(strip_, topLeft.x() + 44, topLeft.y() + 54), look.centre) << cell;
    EXPECT_EQ(Pixel(strip_, topLeft.x() + 45, topLeft.y() + 55), look.centre) << cell;
  }
}

// Lightness is R + G + B. Walking from the left border to the centre along the middle row, and
// from the top border down the middle column, each step must stay as light or grow lighter. The
// centre must be strictly lighter than the border.
TEST_P(StripLayout, ShadesGrowLighterFromTheBorderToTheCentre) {
  const QRect tile = TileRect(GetParam().emptyCells.front());
  const auto lightness = [this](int x, int y) {
    const QRgb colour = Pixel(strip_, x, y);
    return qRed(colour) + qGreen(colour) + qBlue(colour);
  };
  const int middleY = tile.top() + 54;
  const int middleX = tile.left() + 44;
  for (int x = tile.left() + 1; x <= middleX; ++x) {
    EXPECT_LE(lightness(x - 1, middleY), lightness(x, middleY)) << x;
  }
  for (int y = tile.top() + 1; y <= middleY; ++y) {
    EXPECT_LE(lightness(middleX, y - 1), lightness(middleX, y)) << y;
  }
  EXPECT_LT(lightness(tile.left(), middleY), lightness(middleX, middleY));
}

// Row 440 is row 8 of the row-4 cells (432 + 8). Row 7 is the bottom border of the tile above, and
// row 9 is the top border of the cut-off tile, except where the photograph lies.
TEST_P(StripLayout, WhiteLineCrossesThePictureAsTheNinthRowOfTheLastCells) {
  for (int x = 0; x < kStripWidth; ++x) {
    EXPECT_EQ(Pixel(strip_, x, kWhiteLineY), kWhite) << x;
  }
  for (int cell = 32; cell < 40; ++cell) {
    const QImage image = Cell(cell);
    for (int x = 0; x < kCellWidth; ++x) {
      ASSERT_EQ(Pixel(image, x, 8), kWhite) << cell;
      ASSERT_EQ(Pixel(image, x, 7), GetParam().border) << cell;
      if (!IsPhoto(cell)) {
        ASSERT_EQ(Pixel(image, x, 9), GetParam().border) << cell;
      }
    }
  }
}

// Cells are 108 pixels high and tiles 110: a cell of row r starts 2r rows
// above its tile, showing the bottom border of the tile above.
TEST_P(StripLayout, CellsOfLowerRowsBeginWithTheBorderOfTheTileAbove) {
  const QRgb border = GetParam().border;
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    const QImage image = Cell(row * 8 + 2);
    // For row 2 the cell starts at 216 and the tile at 220. Cell rows 3 and 4 are the two borders,
    // row 5 is inside the tile, and row 2 is inside the tile above.
    const int ownTop = 2 * row;
    EXPECT_EQ(Pixel(image, 20, ownTop - 1), border);
    EXPECT_EQ(Pixel(image, 20, ownTop), border);
    EXPECT_NE(Pixel(image, 20, ownTop + 1), border);
    EXPECT_NE(Pixel(image, 20, ownTop - 2), border);
  }
}

TEST_P(StripLayout, EveryLetterCellHoldsAGlyphWithItsShadow) {
  const StripLook& look = GetParam();
  for (int cell = 0; cell < 32; ++cell) {
    const QImage image = Cell(cell);
    // The same colour tests are used for both strips. In the lower-case strip the shadow is white,
    // and the white line lies outside cells 0 to 31.
    const QRect ink = BoundsOf(image, image.rect(), look.glyph);
    const QRect shadow = BoundsOf(image, image.rect(), look.shadow);
    ASSERT_FALSE(ink.isEmpty()) << cell;
    ASSERT_FALSE(shadow.isEmpty()) << cell;
    // The shadow sticks out 2 pixels right and down, and only there.
    EXPECT_EQ(shadow.right(), ink.right() + 2) << cell;
    EXPECT_EQ(shadow.bottom(), ink.bottom() + 2) << cell;
    EXPECT_GE(shadow.left(), ink.left()) << cell;
    EXPECT_GE(shadow.top(), ink.top()) << cell;
    // Centred across the tile.
    EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, kCellWidth / 2.0, 1.0) << cell;
  }
}

// Flat-bottomed, flat-topped letters, one in each row: Г, Н, Т and Ш.
TEST_P(StripLayout, LettersStandOnTheBaselineAtTheirHeight) {
  const StripLook& look = GetParam();
  for (const int cell : {3, 13, 18, 24}) {
    const int row = cell / 8;
    const QImage image = Cell(cell);
    const QRect ink = BoundsOf(image, image.rect(), look.glyph);
    // For example, cell 13 is in row 1, so its ink must end at 75 + 2 − 1 = 76.
    EXPECT_EQ(ink.bottom(), kBaseline + 2 * row - 1) << cell;
    EXPECT_NEAR(ink.height(), look.glyphHeight, 1.0) << cell;
  }
}

TEST_P(StripLayout, EmptyCellsAreAlikeAndHoldNoGlyph) {
  const StripLook& look = GetParam();
  // Only the tiles must be alike, but comparing whole cells also needs their top rows to agree.
  const QImage first = Cell(look.emptyCells.front());
  for (const int cell : look.emptyCells) {
    if (IsPhoto(cell)) {
      continue;
    }
    EXPECT_EQ(Cell(cell), first) << cell;
  }
  // The top 9 rows hold the border of the tile above and the white line, which is the lower-case
  // shadow colour, so they are left out.
  const QRect tilePart(0, 9, kCellWidth, kCellHeight - 9);
  EXPECT_TRUE(BoundsOf(first, tilePart, look.glyph).isEmpty());
  EXPECT_TRUE(BoundsOf(first, tilePart, look.shadow).isEmpty());
}

TEST_P(StripLayout, TheStrokeOfCell32FillsItsBox) {
  const StripLook& look = GetParam();
  const QImage stroke = Cell(32);
  const QImage empty = Cell(look.emptyCells.front());
  QRect changed;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      // Every pixel that differs from a blank cell must lie in one box, and that box must hold
      // both the glyph and the shadow colour.
      if (stroke.pixel(x, y) != empty.pixel(x, y)) {
        changed |= QRect(x, y, 1, 1);
      }
    }
  }
  // QRect built from two points includes both corners, so the box is 13 × 9 pixels.
  EXPECT_EQ(changed, QRect(QPoint(42, 40), QPoint(54, 48)));
  EXPECT_FALSE(BoundsOf(stroke, changed, look.glyph).isEmpty());
  EXPECT_FALSE(BoundsOf(stroke, changed, look.shadow).isEmpty());
}

// A letter missing from the font would be drawn as the same box in each of its tiles.
TEST_P(StripLayout, LetterTilesArePairwiseDistinct) {
  std::vector<QImage> tiles;
  for (int cell = 0; cell < 32; ++cell) {
    // Whole tiles are compared rather than cells, so each of the 496 pairs is compared on its own
    // tile only.
    tiles.push_back(strip_.copy(TileRect(cell)));
  }
  for (std::size_t a = 0; a < tiles.size(); ++a) {
    for (std::size_t b = a + 1; b < tiles.size(); ++b) {
      EXPECT_NE(tiles[a], tiles[b]) << "cells " << a << " and " << b;
    }
  }
}

// Every StripLayout test runs once per strip and is named by its index, so failures read Letters
// or LowerCase.
INSTANTIATE_TEST_SUITE_P(BothStrips, StripLayout, ::testing::Values(kLetters, kLowerCase),
                         [](const auto& info) {
                           return std::string(info.index == 0 ? "Letters" : "LowerCase");
                         });

TEST(LettersStrip, CardBackCellsHoldTheBorderTheWhiteLineAndThePhotograph) {
  const QImage strip =
      QImage(QStringLiteral(":/strips/letters.png")).convertToFormat(QImage::Format_RGB32);
  const QImage photo = QImage(kAssetsDir + QStringLiteral("/card_back_photo.png"))
                           .convertToFormat(QImage::Format_RGB32);
  // 99 rows are what the cut-off last tile row leaves below the white line: 540 − 441.
  ASSERT_EQ(photo.size(), QSize(90, 99));
  const QImage back = strip.copy(CellRect(39));
  // All three card-back cells must be identical. Below row 9 a cell is the photograph exactly, and
  // above it is what blank cell 33 shows there.
  EXPECT_EQ(strip.copy(CellRect(37)), back);
  EXPECT_EQ(strip.copy(CellRect(38)), back);
  EXPECT_EQ(back.copy(0, 9, 90, 99), photo);
  EXPECT_EQ(back.copy(0, 0, 90, 8), strip.copy(CellRect(33)).copy(0, 0, 90, 8));
  for (int x = 0; x < kCellWidth; ++x) {
    EXPECT_EQ(Pixel(back, x, 7), qRgb(4, 10, 153));
    EXPECT_EQ(Pixel(back, x, 8), kWhite);
  }
}

}  // namespace
