/*
 * Tests PictureClip, which loads a strip from a path and cuts it into 40 cells of 90×108, eight to
 * a row. The tests check that the pixmap is the strip itself, and that CellRect and GraphicCell
 * follow a row-by-row grid that tiles the 720×540 strip without overlap. Cell numbers outside 0 to
 * 39 must throw RuntimeError. Every way a load can fail must throw a RuntimeError whose message
 * contains the path.
 */
#include "picture_clip.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime.h"

namespace vorrelin {
namespace {

// Converting to RGB32 lets pixmap contents compare with the decoded strip through QImage ==.
QImage Pixels(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(PictureClip, CellsAreCutFromTheGridRowByRow) {
  for (const char* path : {":/strips/letters.png", ":/strips/lower_case.png"}) {
    SCOPED_TRACE(path);
    const QImage strip = QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
    const PictureClip clip{QString::fromLatin1(path)};
    EXPECT_EQ(Pixels(clip.pixmap()), strip);
    const struct {
      int n;
      QRect place;
    } cells[] = {{0, {0, 0, 90, 108}}, {9, {90, 108, 90, 108}}, {39, {630, 432, 90, 108}}};
    for (const auto& [n, place] : cells) {
      SCOPED_TRACE(n);
      EXPECT_EQ(clip.CellRect(n), place);
      EXPECT_EQ(Pixels(clip.GraphicCell(n)), strip.copy(place));
    }
  }
}

// The 40 cells tile the strip: each lies inside it and none overlaps another.
TEST(PictureClip, CellsTileTheStrip) {
  const PictureClip clip{QStringLiteral(":/strips/letters.png")};
  const QRect whole(0, 0, 720, 540);
  int area = 0;
  for (int n = 0; n < 40; ++n) {
    const QRect cell = clip.CellRect(n);
    EXPECT_EQ(cell.size(), QSize(90, 108)) << n;
    EXPECT_TRUE(whole.contains(cell)) << n;
    for (int m = 0; m < n; ++m) {
      EXPECT_FALSE(cell.intersects(clip.CellRect(m))) << n << " and " << m;
    }
    area += cell.width() * cell.height();
  }
  // Containment, no overlap and a total of 40 × 90 × 108 = 720 × 540 = 388800 pixels together mean
  // the cells cover the strip exactly.
  EXPECT_EQ(area, whole.width() * whole.height());
}

TEST(PictureClip, CellsOutsideTheGridAreErrors) {
  const PictureClip clip{QStringLiteral(":/strips/letters.png")};
  // The out-of-range numbers are one past each end of the grid and the ends of the 16-bit range.
  for (const int n : {-1, 40, -32768, 32767}) {
    EXPECT_THROW(clip.CellRect(n), RuntimeError) << n;
    EXPECT_THROW(clip.GraphicCell(n), RuntimeError) << n;
  }
}

struct BadStrip {
  const char* name;
  std::function<QByteArray()> contents;  // nothing written when it returns a null array
};

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QByteArray Png(const QImage& image) {
  return Encoded(image, "png");
}

// The committed letters strip is the base for the truncated and damaged cases.
QByteArray CommittedStrip() {
  QFile file(QStringLiteral(":/strips/letters.png"));
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

TEST(PictureClip, LoadErrorsNameThePath) {
  const std::vector<BadStrip> cases = {
      {"missing", [] { return QByteArray(); }},
      {"not_a_picture", [] { return QByteArray("not a picture at all"); }},
      {"truncated", [] { return CommittedStrip().left(2000); }},
      {"damaged_pixel_data",
       [] {
         QByteArray bytes = CommittedStrip();
         // Bits are flipped in every 97th byte from offset 200 up to 20 bytes before the end. The
         // first 200 bytes, which hold the signature and header chunk, stay intact, so the damage
         // falls later in the file.
         for (qsizetype i = 200; i < bytes.size() - 20; i += 97) {
           bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
         }
         return bytes;
       }},
      {"too_small", [] { return Png(QImage(720, 539, QImage::Format_RGB32)); }},
      {"too_wide", [] { return Png(QImage(721, 540, QImage::Format_RGB32)); }},
      {"not_a_png",
       [] {
         QImage bitmap(720, 540, QImage::Format_RGB32);
         bitmap.fill(Qt::white);
         return Encoded(bitmap, "bmp");
       }},
  };
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto& [name, contents] : cases) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(QString::fromLatin1(name) + ".png");
    // The missing case returns a null array, so no file is written and the path does not exist.
    if (const QByteArray bytes = contents(); !bytes.isNull()) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
    // A clip that constructs counts as a failure; a throw passes only if its message contains the
    // path.
    try {
      const PictureClip clip(path);
      ADD_FAILURE() << "loaded";
    } catch (const RuntimeError& error) {
      EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos)
          << error.what();
    }
  }
}

TEST(PictureClip, AMissingResourceIsAnError) {
  EXPECT_THROW(PictureClip(QStringLiteral(":/strips/none.png")), RuntimeError);
}

}  // namespace
}  // namespace vorrelin
