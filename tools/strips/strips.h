#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRawFont>

#include <vector>

namespace vorrelin::strips {

// One case's 32 letters as outlines, origin on the baseline, scaled so that
// `reference` is `height` pixels high. Throws std::runtime_error when the
// font lacks a letter.
std::vector<QPainterPath> LetterOutlines(const QRawFont& font, char32_t first, char32_t reference,
                                         double height);

// The capitals strip, 24-bit: tiles, glyphs, the stroke and the photograph
// (kPhotoWidth x kPhotoHeight) in the three card-back cells.
QImage PaintLettersStrip(const std::vector<QPainterPath>& capitals, const QImage& photo);

// The lower-case strip, 8-bit indexed with the palette of constants.h.
QImage PaintLowerCaseStrip(const std::vector<QPainterPath>& lowerCase);

}  // namespace vorrelin::strips
