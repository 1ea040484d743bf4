#include "plot/Canvas.h"

namespace plot {

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, background) {}

Rgb Canvas::Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
void Canvas::Rectangle(int, int, int, int) {}
void Canvas::MoveTo(int x, int y) { pen_position_ = {x, y}; }
void Canvas::LineTo(int x, int y) { pen_position_ = {x, y}; }
void Canvas::Fill(const Rect&, Rgb) {}

}  // namespace plot
