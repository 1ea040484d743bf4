// SPDX-License-Identifier: MIT
#include "Glyphs.h"

#include <QImage>

#include "art/calculator_glyph.xpm"
#include "art/morvane_icon.xpm"
#include "art/question_glyph.xpm"

QPixmap ButtonGlyph(const char* const* xpm) {
  const QImage picture(xpm);
  // Read from the whole picture before it is cut, so the corner of the left image sets the key
  // colour.
  const QRgb transparent = picture.pixel(0, picture.height() - 1);
  // A picture 32 pixels wide yields its left 16. ARGB32 gives each pixel its own alpha; in an
  // indexed image setPixel would take a colour table index instead of a colour.
  QImage first = picture.copy(0, 0, picture.width() / 2, picture.height())
                     .convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      if (first.pixel(x, y) == transparent) first.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
  }
  return QPixmap::fromImage(first);
}

QPixmap QuestionGlyph() {
  return ButtonGlyph(question_glyph_xpm);
}
QPixmap CalculatorGlyph() {
  return ButtonGlyph(calculator_glyph_xpm);
}
QIcon MorvaneIcon() {
  return QIcon(QPixmap(morvane_icon_xpm));
}
