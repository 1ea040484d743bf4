// SPDX-License-Identifier: MIT
#pragma once
// The pictures drawn for this program: the two button glyphs and the window icon.

#include <QIcon>
#include <QPixmap>

// The first (left) of the two images side by side in `xpm`, with the colour of
// the picture's bottom-left pixel made transparent.
QPixmap ButtonGlyph(const char* const* xpm);

QPixmap QuestionGlyph();
QPixmap CalculatorGlyph();
QIcon MorvaneIcon();
