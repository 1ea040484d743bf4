// SPDX-License-Identifier: MIT
#pragma once
// What the screen must show, worked out from the drawing rules rather than by
// running the canvas. Each pixel holds every colour it may take: more than one
// only where a sloped line passes exactly halfway between two pixels, as any
// standard line algorithm may then pick either.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "plot/Canvas.h"
#include "plot/TablePlot.h"

namespace plot::testing {

class ExpectedScreen {
 public:
  ExpectedScreen(int width, int height, Rgb background);
  explicit ExpectedScreen(const Canvas& now);  // exactly what `now` shows

  void Set(int x, int y, Rgb color);
  // The line from `from` towards `to` without its end point; pixel k on it
  // gets color(k). On each step along the longer axis the shorter axis is
  // rounded to the nearest pixel of the ideal line.
  void Line(Point from, Point to, const std::function<Rgb(int)>& color);

  // Takes over what `other` expects inside `area`.
  void CopyFrom(const ExpectedScreen& other, const Rect& area);

  // The colours that (x,y) may have.
  const std::vector<Rgb>& At(int x, int y) const;

  ::testing::AssertionResult Matches(const Canvas& canvas) const;

 private:
  void Maybe(int x, int y, Rgb color);
  bool OnScreen(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  int width_;
  int height_;
  std::vector<std::vector<Rgb>> colors_;
};

// One whole plot of `table` as drawn onto `screen` with the pen at `pen`;
// `first` is the very first plot, whose border is solid.
void ExpectPlot(ExpectedScreen& screen, TableView table, Point pen, bool first);

// One pixel on, one off, starting with a dot.
Rgb Dotted(int step);

}  // namespace plot::testing
