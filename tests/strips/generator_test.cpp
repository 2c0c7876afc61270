// The committed assets are exactly what the generator draws today.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kAssetsDir = QStringLiteral(VORRELIN_ASSETS_DIR);
const QString kTool = QStringLiteral(VORRELIN_STRIPS_TOOL);

struct ToolRun {
  int exitCode;
  QString output;
  QString errors;
};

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

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

TEST(Generator, RedrawsTheCommittedAssetsByteForByte) {
  const QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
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
    EXPECT_TRUE(ReadAll(out.filePath(name)) == ReadAll(kAssetsDir + '/' + name))
        << "regenerate the assets with: cmake --build --preset default --target strips";
  }
}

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
