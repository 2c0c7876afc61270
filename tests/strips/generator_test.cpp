// The committed assets are what the generator draws today.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLatin1Char>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Both paths come from the build as macros: the committed assets and the generator executable.
const QString kAssetsDir = QStringLiteral(VORRELIN_ASSETS_DIR);
const QString kTool = QStringLiteral(VORRELIN_STRIPS_TOOL);

struct ToolRun {
  int exitCode;
  QString output;
  QString errors;
};

// The generator gets up to two minutes. A failed start, a timeout or a crash records a non-fatal
// failure and returns exit code −1, so the caller's exit-code check fails too.
ToolRun RunTool(const QStringList& arguments) {
  QProcess tool;
  tool.start(kTool, arguments);
  if (!tool.waitForFinished(120'000) || tool.exitStatus() != QProcess::NormalExit) {
    ADD_FAILURE() << "the generator did not finish: " << tool.errorString().toStdString();
    return {-1, {}, {}};
  }
  return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardOutput()),
          QString::fromLocal8Bit(tool.readAllStandardError())};
}

// Whether drawn matches committed: the same size and storage format, and every
// channel of every pixel within 1. Qt's raster engine rounds alpha-blended
// pixels differently in its CPU-specific SIMD paths, so an exact match only
// holds on the CPU that drew the committed files.
::testing::AssertionResult SameImage(const QImage& drawn, const QImage& committed) {
  if (drawn.isNull() || committed.isNull()) {
    return ::testing::AssertionFailure()
           << (drawn.isNull() ? "drawn" : "committed") << " image does not load";
  }
  // Size, format, depth and palette size must match exactly; only pixel values get the tolerance.
  if (drawn.size() != committed.size() || drawn.format() != committed.format() ||
      drawn.depth() != committed.depth() || drawn.colorCount() != committed.colorCount()) {
    return ::testing::AssertionFailure()
           << "drawn " << drawn.width() << "x" << drawn.height() << " format " << drawn.format()
           << " depth " << drawn.depth() << " colours " << drawn.colorCount() << ", committed "
           << committed.width() << "x" << committed.height() << " format " << committed.format()
           << " depth " << committed.depth() << " colours " << committed.colorCount();
  }
  // Both images are converted to ARGB32, so palette and truecolour images compare channel by
  // channel through the QRgb rows.
  const QImage a = drawn.convertToFormat(QImage::Format_ARGB32);
  const QImage b = committed.convertToFormat(QImage::Format_ARGB32);
  int off = 0;
  QString first;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = rowA[x];
      const QRgb q = rowB[x];
      if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1 ||
          std::abs(qBlue(p) - qBlue(q)) > 1 || std::abs(qAlpha(p) - qAlpha(q)) > 1) {
        // Every differing pixel is counted, but only the first one's position and colours are kept
        // for the message.
        if (off++ == 0) {
          first = QStringLiteral("(%1, %2): drawn #%3, committed #%4")
                      .arg(x)
                      .arg(y)
                      .arg(p, 8, 16, QLatin1Char('0'))
                      .arg(q, 8, 16, QLatin1Char('0'));
        }
      }
    }
  }
  if (off != 0) {
    return ::testing::AssertionFailure()
           << off << " pixel(s) differ by more than 1, first at " << first.toStdString();
  }
  return ::testing::AssertionSuccess();
}

TEST(Generator, RedrawsTheCommittedAssets) {
  const QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  // The tool draws from the committed photograph into a temporary directory. Its standard output
  // must name the font file it used, and all eight outputs must match the committed files within
  // the tolerance.
  const ToolRun run = RunTool({kAssetsDir + QStringLiteral("/card_back_photo.png"), out.path()});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("DejaVuSans-Bold.ttf")))
      << run.output.toStdString();
  for (const char* file :
       {"letters.png", "lower_case.png", "icons/vorrelin-16.png", "icons/vorrelin-32.png",
        "icons/vorrelin-48.png", "icons/vorrelin-64.png", "icons/vorrelin-128.png",
        "icons/vorrelin-256.png"}) {
    SCOPED_TRACE(file);
    const QString name = QString::fromLatin1(file);
    EXPECT_TRUE(SameImage(QImage(out.filePath(name)), QImage(kAssetsDir + '/' + name)))
        << "regenerate the assets with: cmake --build --preset default --target strips";
  }
}

// The photograph is 90×100, one row more than the 90×99 the card back takes. The generator must
// exit with 1, mention the photograph, and write no letters.png.
TEST(Generator, RefusesAPhotographOfTheWrongSize) {
  const QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  const QString photo = out.filePath(QStringLiteral("photo.png"));
  QImage wrong(90, 100, QImage::Format_RGB32);
  wrong.fill(Qt::gray);
  ASSERT_TRUE(wrong.save(photo));
  const ToolRun run = RunTool({photo, out.path()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("photograph"))) << run.errors.toStdString();
  EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("letters.png"))));
}

}  // namespace
