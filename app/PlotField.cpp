// SPDX-License-Identifier: MIT
#include "PlotField.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <vector>

#include "plot/TablePlot.h"

namespace {

plot::Rgb ToRgb(const QColor& color) {
  return color.rgb() & 0xFFFFFFu;
}

std::vector<plot::Rect> ToRects(const QRegion& region) {
  std::vector<plot::Rect> rects;
  for (const QRect& rect : region) {
    rects.push_back({rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
  }
  return rects;
}

}  // namespace

PlotField::PlotField(QWidget* parent)
    : QWidget(parent),
      background_(ToRgb(palette().color(QPalette::Active, QPalette::Window))),
      canvas_(plot::kFieldSize, plot::kFieldSize, background_) {
  // Every pixel of a paint comes from the canvas, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotField::SetPaint(std::function<void()> paint) {
  paint_ = std::move(paint);
  update();
}

void PlotField::ShowCanvas() {
  showingOnly_ = true;
  repaint();
  showingOnly_ = false;
}

void PlotField::paintEvent(QPaintEvent* event) {
  const QRegion onScreen = visibleRegion();
  const QSize storeSize = backingStore() != nullptr ? backingStore()->size() : QSize();
  if (!showingOnly_ && paint_) {
    QRegion region = event->region();
    // A backing store that changed size is painted anew as a whole, though
    // the screen kept the field; only what was off screen before is new.
    if (storeSizeAtLastPaint_.isValid() && storeSize != storeSizeAtLastPaint_) {
      region &= onScreen - onScreenAtLastPaint_;
    }
    plot::Repaint(canvas_, ToRects(region), background_, paint_);
  }
  onScreenAtLastPaint_ = onScreen;
  storeSizeAtLastPaint_ = storeSize;

  const int width = canvas_.Width();
  // 0x00RRGGBB words: RGB32 ignores the top byte.
  const QImage pixels(reinterpret_cast<const uchar*>(canvas_.Pixels().data()), width,
                      canvas_.Height(), width * 4, QImage::Format_RGB32);
  QPainter painter(this);
  painter.drawImage(0, 0, pixels);
}
