// SPDX-License-Identifier: MIT
#include "ExpectedScreen.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "PixelArt.h"

namespace plot::testing {

// Models a screen as a list of accepted colours per pixel, stored row by row, and compares a
// canvas with it. Set replaces a pixel's list and Maybe adds to it, so drawing calls must come in
// the order in which the real drawing covers itself. Line uses both, ExpectPlot builds a whole
// plot from them, and Matches reports the differences.
ExpectedScreen::ExpectedScreen(int width, int height, Rgb background)
    : width_(width),
      height_(height),
      colors_(static_cast<std::size_t>(width) * height, std::vector<Rgb>{background}) {}

// The background 0 is only a filler: the loop replaces it at every pixel.
ExpectedScreen::ExpectedScreen(const Canvas& now) : ExpectedScreen(now.Width(), now.Height(), 0) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) Set(x, y, now.Pixel(x, y));
  }
}

const std::vector<Rgb>& ExpectedScreen::At(int x, int y) const {
  return colors_[static_cast<std::size_t>(y) * width_ + x];
}

// Drops any alternatives left by an earlier tie. Points off the screen are ignored, so a plot may
// run past a small screen.
void ExpectedScreen::Set(int x, int y, Rgb color) {
  if (OnScreen(x, y)) colors_[static_cast<std::size_t>(y) * width_ + x] = {color};
}

void ExpectedScreen::CopyFrom(const ExpectedScreen& other, const Rect& area) {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      // Only this screen's bounds are checked, so `other` must have a pixel there too; its
      // alternatives come along.
      if (OnScreen(x, y)) colors_[static_cast<std::size_t>(y) * width_ + x] = other.At(x, y);
    }
  }
}

void ExpectedScreen::Maybe(int x, int y, Rgb color) {
  if (!OnScreen(x, y)) return;
  std::vector<Rgb>& may = colors_[static_cast<std::size_t>(y) * width_ + x];
  // The colours already accepted stay, so a tied pixel may also be left undrawn.
  if (std::find(may.begin(), may.end(), color) == may.end()) may.push_back(color);
}

void ExpectedScreen::Line(Point from, Point to, const std::function<Rgb(int)>& color) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  const bool x_major = std::abs(dx) >= std::abs(dy);
  const int steps = std::max(std::abs(dx), std::abs(dy));
  const int minor = x_major ? dy : dx;
  // With equal end points steps is 0 and the loop never runs, so the divisions by steps are never
  // reached.
  for (int k = 0; k < steps; ++k) {
    // Offset along the shorter axis: k * |minor| / steps, rounded to nearest.
    const int numerator = k * std::abs(minor);
    const int whole = numerator / steps;
    // Doubling the rest compares it with one half in whole numbers, without rounding error. For a
    // line by (5,2) the offsets at k = 0 to 4 come out as 0, 0, 1, 1, 2.
    const int twice_rest = 2 * (numerator % steps);
    const int sign = minor < 0 ? -1 : 1;
    const int major_at = k * (x_major ? (dx < 0 ? -1 : 1) : (dy < 0 ? -1 : 1));
    auto point = [&](int offset) {
      return x_major ? Point{from.x + major_at, from.y + sign * offset}
                     : Point{from.x + sign * offset, from.y + major_at};
    };
    // An exact half: by (20,1) at k = 10 the numerator is 10 and twice the rest is 20, so offsets
    // 0 and 1 are both accepted.
    if (twice_rest == steps) {
      for (int offset : {whole, whole + 1}) Maybe(point(offset).x, point(offset).y, color(k));
    } else {
      const Point p = point(twice_rest < steps ? whole : whole + 1);
      Set(p.x, p.y, color(k));
    }
  }
}

::testing::AssertionResult ExpectedScreen::Matches(const Canvas& canvas) const {
  // Must come first, since the loops below use the same coordinates for both pictures.
  if (canvas.Width() != width_ || canvas.Height() != height_) {
    return ::testing::AssertionFailure() << "canvas size differs";
  }
  int wrong = 0;
  Point first{};
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const std::vector<Rgb>& may = At(x, y);
      if (std::find(may.begin(), may.end(), canvas.Pixel(x, y)) != may.end()) continue;
      if (wrong++ == 0) first = {x, y};
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();

  // Both pictures around the first wrong pixel; '*' marks a pixel that may take either colour.
  const Rect around{first.x - 6, first.y - 6, first.x + 7, first.y + 7};
  std::ostringstream expected;
  // Cut to the screen just as Art cuts the same area, so the two pictures line up.
  for (int y = std::max(around.top, 0); y < std::min(around.bottom, height_); ++y) {
    for (int x = std::max(around.left, 0); x < std::min(around.right, width_); ++x) {
      expected << (At(x, y).size() == 1 ? Glyph(At(x, y).front()) : '*');
    }
    expected << '\n';
  }
  return ::testing::AssertionFailure()
         << wrong << " pixel(s) wrong, first at (" << first.x << "," << first.y << "); from ("
         << std::max(around.left, 0) << "," << std::max(around.top, 0) << ")\nexpected:\n"
         << expected.str() << "actual:\n"
         << Joined(Art(canvas, around));
}

Rgb Dotted(int step) {
  return step % 2 == 0 ? kBlack : kAqua;
}

void ExpectPlot(ExpectedScreen& screen, TableView table, Point pen, bool first) {
  // Border ring of columns and rows 0..254. Dotted clockwise from (0,0), one
  // on, one off, along sides of 254 steps each: every pixel whose x + y is even
  // is a dot.
  for (int y = 0; y <= 254; ++y) {
    for (int x = 0; x <= 254; ++x) {
      const bool border = x == 0 || y == 0 || x == 254 || y == 254;
      if (!border) {
        screen.Set(x, y, kAqua);
      } else {
        screen.Set(x, y, first || (x + y) % 2 == 0 ? kBlack : kAqua);
      }
    }
  }
  for (int i = 0; i < 256; ++i) {
    // Larger values lie higher: 255 is on row 0, and 0 on row 255.
    const Point to{i, 255 - table[static_cast<std::size_t>(i)]};
    screen.Line(pen, to, [i](int) { return i == 0 ? kAqua : kBlack; });
    pen = to;
  }
  // Drawn last, since the aqua gaps also cover the curve.
  screen.Line({0, 128}, {255, 128}, Dotted);
  screen.Line({128, 0}, {128, 255}, Dotted);
}

}  // namespace plot::testing
