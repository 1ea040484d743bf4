#include <cstdlib>

#include "plot/Canvas.h"

namespace plot {

void Canvas::MoveTo(int x, int y) {
  pen_position_ = {x, y};
}

// Bresenham over all octants; the loop stops before the end point, which the
// next line of a polyline sets as its own start.
void Canvas::LineTo(int x, int y) {
  const int dx = std::abs(x - pen_position_.x);
  const int dy = -std::abs(y - pen_position_.y);
  const int step_x = pen_position_.x < x ? 1 : -1;
  const int step_y = pen_position_.y < y ? 1 : -1;
  int error = dx + dy;
  int px = pen_position_.x;
  int py = pen_position_.y;
  for (int step = 0; px != x || py != y; ++step) {
    Plot(px, py, PenColorAt(step));
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      px += step_x;
    }
    if (twice <= dx) {
      error += dx;
      py += step_y;
    }
  }
  pen_position_ = {x, y};
}

}  // namespace plot
