// SPDX-License-Identifier: MIT
#pragma once
// A drawing surface with the state and pixel rules the table plot relies on:
// one pen (colour, solid or dotted, width 1, copy mode), one solid brush, a
// current pen position and an optional clip region, drawing into a buffer of
// 0xRRGGBB pixels.
//
// Dotted pen: one pixel on, one pixel off. Each line starts a fresh pattern
// with a dot on its start pixel; a rectangle's border runs one unbroken
// pattern clockwise from its top-left corner. Dots take the pen colour, gaps
// the brush colour, so a dotted line overwrites every pixel it covers.

#include <cstdint>
#include <utility>
#include <vector>

namespace plot {

using Rgb = std::uint32_t;  // 0xRRGGBB

inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;
inline constexpr Rgb kAqua = 0x00FFFF;

enum class PenStyleKind { kSolid, kDot };

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Half-open: covers columns left..right-1 and rows top..bottom-1.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class Canvas {
 public:
  // A new canvas: black solid pen, white brush, pen position (0,0), no clip,
  // every pixel `background`.
  Canvas(int width, int height, Rgb background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // (x,y) must lie on the canvas.
  Rgb Pixel(int x, int y) const;
  const std::vector<Rgb>& Pixels() const { return pixels_; }

  void SetPenColor(Rgb color) { pen_color_ = color; }
  void SetPenStyle(PenStyleKind style) { pen_style_ = style; }
  void SetBrushColor(Rgb color) { brush_color_ = color; }
  Rgb PenColor() const { return pen_color_; }
  PenStyleKind PenStyle() const { return pen_style_; }
  Rgb BrushColor() const { return brush_color_; }
  Point PenPosition() const { return pen_position_; }

  // Drawing touches only pixels inside one of these rectangles; empty = no clip.
  void SetClip(std::vector<Rect> region) { clip_ = std::move(region); }
  const std::vector<Rect>& Clip() const { return clip_; }

  // Columns x1..x2-1, rows y1..y2-1: the outer ring with the pen, the inside
  // with the brush. The pen position is neither used nor moved.
  void Rectangle(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  // From the pen position to (x,y): start pixel set, end pixel not.
  void LineTo(int x, int y);
  // Sets every pixel of `area` (within the clip) to `color`; no pen or brush involved.
  void Fill(const Rect& area, Rgb color);

 private:
  bool Drawable(int x, int y) const;
  void Plot(int x, int y, Rgb color);
  // Columns x_begin..x_end-1 of row y, within the canvas and the clip.
  void FillRow(int y, int x_begin, int x_end, Rgb color);
  // The colour of the `step`-th pixel (from 0) of a line or border drawn with the pen.
  Rgb PenColorAt(int step) const;

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
  Rgb pen_color_ = kBlack;
  PenStyleKind pen_style_ = PenStyleKind::kSolid;
  Rgb brush_color_ = kWhite;
  Point pen_position_{};
  std::vector<Rect> clip_;
};

}  // namespace plot
