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

QImage Pixels(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(PictureClip, CellsAreCutFromTheGridRowByRow) {
  for (const char* path : {":/strips/letters.png", ":/strips/lower_case.png"}) {
    SCOPED_TRACE(path);
    const QImage strip = QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
    const PictureClip clip{QString::fromLatin1(path)};
    EXPECT_EQ(Pixels(clip.GraphicCell(0)), strip.copy(0, 0, 90, 108));
    EXPECT_EQ(Pixels(clip.GraphicCell(39)), strip.copy(QRect(QPoint(630, 432), QPoint(719, 539))));
    EXPECT_EQ(Pixels(clip.GraphicCell(9)), strip.copy(90, 108, 90, 108));
    for (int n = 0; n < 40; ++n) {
      EXPECT_EQ(clip.GraphicCell(n).size(), QSize(90, 108)) << n;
    }
  }
}

TEST(PictureClip, ReadingACellAgainGivesTheSamePicture) {
  const PictureClip clip{QStringLiteral(":/strips/letters.png")};
  const QPixmap& first = clip.GraphicCell(39);
  EXPECT_EQ(&clip.GraphicCell(39), &first);
  EXPECT_EQ(first.cacheKey(), clip.GraphicCell(39).cacheKey());
}

TEST(PictureClip, CellsOutsideTheGridAreErrors) {
  const PictureClip clip{QStringLiteral(":/strips/letters.png")};
  for (const int n : {-1, 40, -32768, 32767}) {
    EXPECT_THROW(clip.GraphicCell(n), RuntimeError) << n;
  }
}

struct BadStrip {
  const char* name;
  std::function<QByteArray()> contents;  // nothing written when it returns a null array
};

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  return bytes;
}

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
         for (qsizetype i = 200; i < bytes.size() - 20; i += 97) {
           bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
         }
         return bytes;
       }},
      {"too_small", [] { return Png(QImage(720, 539, QImage::Format_RGB32)); }},
      {"too_wide", [] { return Png(QImage(721, 540, QImage::Format_RGB32)); }},
  };
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto& [name, contents] : cases) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(QString::fromLatin1(name) + ".png");
    if (const QByteArray bytes = contents(); !bytes.isNull()) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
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
