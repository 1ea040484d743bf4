// SPDX-License-Identifier: MIT
#include "plot/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace plot {

Canvas::Canvas(int width, int height, Rgb background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, background) {}

Rgb Canvas::Pixel(int x, int y) const {
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

bool Canvas::Drawable(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return clip_.empty() ||
         std::any_of(clip_.begin(), clip_.end(), [&](const Rect& r) { return r.Contains(x, y); });
}

void Canvas::Plot(int x, int y, Rgb color) {
  if (Drawable(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

Rgb Canvas::PenColorAt(int step) const {
  if (pen_style_ == PenStyleKind::kSolid || step % 2 == 0) return pen_color_;
  return brush_color_;
}

void Canvas::FillRow(int y, int x_begin, int x_end, Rgb color) {
  if (y < 0 || y >= height_) return;
  Rgb* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
  const auto fill_span = [&](int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, width_);
    if (from < to) std::fill(row + from, row + to, color);
  };
  if (clip_.empty()) {
    fill_span(x_begin, x_end);
    return;
  }
  // Overlapping clip rectangles fill a pixel twice with the same colour, which is harmless.
  for (const Rect& r : clip_) {
    if (y >= r.top && y < r.bottom) fill_span(std::max(x_begin, r.left), std::min(x_end, r.right));
  }
}

void Canvas::Fill(const Rect& area, Rgb color) {
  for (int y = area.top; y < area.bottom; ++y) FillRow(y, area.left, area.right, color);
}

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
