#pragma once

#include <QImage>

namespace vorrelin::strips {

// The program icon at size x size pixels: a plain window seen at an angle.
QImage PaintIcon(int size);

}  // namespace vorrelin::strips
