// SPDX-License-Identifier: MIT
#pragma once
// The plot field: a square of the window that stands for a persistent canvas.
// Whatever is drawn on the canvas stays there from one drawing to the next.
// When the window system asks for part of the field, that part of the canvas
// is filled with the window's background and the paint callback draws on it,
// clipped to the part; then the canvas's pixels go to the screen.

#include <QRegion>
#include <QSize>
#include <QWidget>
#include <functional>

#include "plot/Canvas.h"

class PlotField : public QWidget {
  Q_OBJECT

 public:
  explicit PlotField(QWidget* parent = nullptr);

  plot::Canvas& Canvas() { return canvas_; }
  const plot::Canvas& Canvas() const { return canvas_; }

  // Draws on Canvas() whenever the window system repaints part of the field.
  void SetPaint(std::function<void()> paint);

  // Puts what the canvas holds now on the screen, for drawing done outside a
  // repaint: no background fill and no paint callback.
  void ShowCanvas();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  plot::Rgb background_;
  plot::Canvas canvas_;
  std::function<void()> paint_;
  bool showingOnly_ = false;
  // The field as it stood at its last paint.
  QRegion onScreenAtLastPaint_;
  QSize storeSizeAtLastPaint_;
};
