// SPDX-License-Identifier: MIT
#pragma once
// A flat push button for the mouse only: no frame until the pointer is over
// it, raised while hovered, sunken with its content shifted one pixel while
// held down. Glyph and caption stand side by side, 4 px apart, centred.

#include <QAbstractButton>
#include <QPixmap>

class SpeedButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit SpeedButton(QWidget* parent = nullptr);

  void SetGlyph(const QPixmap& glyph);
  const QPixmap& Glyph() const { return glyph_; }

  static constexpr int kGlyphSpacing = 4;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QPixmap glyph_;
  bool hovered_ = false;
};
