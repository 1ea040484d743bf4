#include <utility>

#include "plot/Canvas.h"

namespace plot {

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int right = x2 - 1;
  const int bottom = y2 - 1;
  if (x1 > right || y1 > bottom) return;

  for (int y = y1 + 1; y < bottom; ++y) FillRow(y, x1 + 1, right, brush_color_);

  // The border clockwise from the top-left corner, each pixel once, so that a
  // dotted pen's pattern runs around it without a break.
  int step = 0;
  for (int x = x1; x <= right; ++x) Plot(x, y1, PenColorAt(step++));
  for (int y = y1 + 1; y <= bottom; ++y) Plot(right, y, PenColorAt(step++));
  if (bottom > y1) {
    for (int x = right - 1; x >= x1; --x) Plot(x, bottom, PenColorAt(step++));
  }
  if (right > x1) {
    for (int y = bottom - 1; y > y1; --y) Plot(x1, y, PenColorAt(step++));
  }
}

}  // namespace plot
