// Draws the two picture strips and the program icon into an assets folder:
//   vorrelin_strips PHOTO OUTDIR
// PHOTO is the 90 x 99 card-back photograph. Output is deterministic, so the
// committed files can be checked against a fresh run.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRawFont>
#include <QString>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "constants.h"
#include "icon.h"
#include "strips.h"

namespace {

using namespace vorrelin::strips;

void Save(const QImage& image, const QString& path) {
  QImageWriter writer(path, "png");
  writer.setQuality(0);  // smallest file; zlib's output is deterministic
  if (!writer.write(image)) {
    throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                             writer.errorString().toStdString());
  }
  std::printf("wrote %s\n", qPrintable(path));
}

QRawFont LoadFont() {
  const QString file = QString::fromLatin1(kFontFile);
  if (!QFileInfo::exists(file)) {
    throw std::runtime_error("font file " + file.toStdString() +
                             " is missing (Debian package fonts-dejavu-core)");
  }
  // Unhinted, so the outlines are the font's own at any size.
  QRawFont font(file, 100, QFont::PreferNoHinting);
  if (!font.isValid()) {
    throw std::runtime_error("cannot load font file " + file.toStdString());
  }
  std::printf("font: %s\n", qPrintable(file));
  return font;
}

void Run(const QString& photoPath, const QString& outDir) {
  QImageReader reader(photoPath);
  const QImage photo = reader.read();
  if (photo.isNull()) {
    throw std::runtime_error("cannot read the photograph " + photoPath.toStdString() + ": " +
                             reader.errorString().toStdString());
  }
  const QRawFont font = LoadFont();
  const QDir dir(outDir);
  if (!dir.mkpath(QStringLiteral("icons"))) {
    throw std::runtime_error("cannot create " + outDir.toStdString() + "/icons");
  }
  Save(PaintLettersStrip(
           LetterOutlines(font, kFirstCapital, kCapitalHeightReference, kCapitalHeight), photo),
       dir.filePath(QStringLiteral("letters.png")));
  Save(PaintLowerCaseStrip(LetterOutlines(font, kFirstLowerCase, kXHeightReference, kXHeight)),
       dir.filePath(QStringLiteral("lower_case.png")));
  for (const int size : kIconSizes) {
    Save(PaintIcon(size), dir.filePath(QStringLiteral("icons/vorrelin-%1.png").arg(size)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: vorrelin_strips PHOTO OUTDIR\n");
    return 2;
  }
  try {
    Run(args.at(1), args.at(2));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vorrelin_strips: %s\n", error.what());
    return 1;
  }
  return 0;
}
