#pragma once
// The plot field: shows the pixels of the canvas that stands for this part of
// the screen. It draws nothing of its own.

#include <QWidget>

namespace plot {
class Canvas;
}

class PlotField : public QWidget {
  Q_OBJECT

 public:
  explicit PlotField(QWidget* parent = nullptr);

  void setCanvas(const plot::Canvas* canvas);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const plot::Canvas* canvas_ = nullptr;
};
