// SPDX-License-Identifier: MIT
#include "SpeedButton.h"

#include <qdrawutil.h>

#include <QPainter>

SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent) {
  // A click leaves the keyboard focus where it was, for instance in an edit box.
  setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::SetGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  update();
}

void SpeedButton::enterEvent(QEnterEvent* event) {
  // Set before update(), since the paint it schedules reads the flag to decide on the panel.
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void SpeedButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void SpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool sunken = isDown();
  if (sunken || hovered_) {
    qDrawShadePanel(&painter, rect(), palette(), sunken, 1);
  }

  const QFontMetrics metrics = fontMetrics();
  const int textWidth = metrics.horizontalAdvance(text());
  const int glyphWidth = glyph_.isNull() ? 0 : glyph_.width();
  // The gap counts only between a glyph and a caption; with just one of them it would push the
  // content off centre.
  const int gap = glyph_.isNull() || text().isEmpty() ? 0 : kGlyphSpacing;
  const int shift = sunken ? 1 : 0;

  // With width 113, glyph 16, gap 4 and text 80, x is (113 - 100) / 2 = 6, or 7 while held down.
  int x = (width() - (glyphWidth + gap + textWidth)) / 2 + shift;
  if (!glyph_.isNull()) {
    painter.drawPixmap(x, (height() - glyph_.height()) / 2 + shift, glyph_);
    x += glyphWidth + gap;
  }
  painter.setPen(palette().color(QPalette::ButtonText));
  // Starting at shift with the full height moves the vertically centred text down by the same
  // pixel as the glyph.
  const QRect textRect(x, shift, textWidth, height());
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
