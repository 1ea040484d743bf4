#include "PlotField.h"

#include <QImage>
#include <QPainter>

#include "plot/Canvas.h"

PlotField::PlotField(QWidget* parent) : QWidget(parent) {
  // Every pixel of a paint comes from the canvas, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotField::setCanvas(const plot::Canvas* canvas) {
  canvas_ = canvas;
  update();
}

void PlotField::paintEvent(QPaintEvent*) {
  if (canvas_ == nullptr) return;
  const int width = canvas_->Width();
  // 0x00RRGGBB words: RGB32 ignores the top byte.
  const QImage pixels(reinterpret_cast<const uchar*>(canvas_->Pixels().data()), width,
                      canvas_->Height(), width * 4, QImage::Format_RGB32);
  QPainter painter(this);
  painter.drawImage(0, 0, pixels);
}
