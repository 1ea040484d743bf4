#include "plot/Canvas.h"

#include <algorithm>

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
  if (pen_style_ == PenStyle::Solid || step % 2 == 0) return pen_color_;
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

}  // namespace plot
