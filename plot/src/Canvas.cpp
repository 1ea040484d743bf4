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

void Canvas::Fill(const Rect& area, Rgb color) {
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, height_); ++y) {
    for (int x = std::max(area.left, 0); x < std::min(area.right, width_); ++x) Plot(x, y, color);
  }
}

}  // namespace plot
