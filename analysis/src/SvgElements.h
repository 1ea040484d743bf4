// SPDX-License-Identifier: MIT
#pragma once
// The pieces of the pictures' SVG text: a page 1000 wide, panels with axes
// and numbers in the page's coordinates.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Chart.h"

namespace analysis {

constexpr double kWidth = 1000;
constexpr double kLeft = 90;
constexpr double kRight = 970;
constexpr double kPanelWidth = kRight - kLeft;

// Text as XML character data; characters XML 1.0 forbids become "?".
std::string Escaped(std::string_view text);

struct Panel {
  double top, height;
  double x_min, x_max, y_min, y_max;

  double X(double x) const { return kLeft + (x - x_min) / (x_max - x_min) * kPanelWidth; }
  double Y(double y) const {
    const double clamped = std::clamp(y, y_min, y_max);
    return top + height - (clamped - y_min) / (y_max - y_min) * height;
  }
  double Bottom() const { return top + height; }
};

class Svg {
 public:
  explicit Svg(double height);
  void Raw(const std::string& element) { text_ += element + "\n"; }
  void Text(double x, double y, std::string_view text, const std::string& attributes = {});
  void Line(double x1, double y1, double x2, double y2, const std::string& stroke);
  std::string Close() { return text_ + "</svg>\n"; }

 private:
  std::string text_;
};

// Frame, grid lines at the ticks and their labels, numbers as `words` write them.
void DrawAxes(Svg& svg, const Panel& panel, std::string_view heading, const std::vector<double>& xs,
              const std::vector<double>& ys, const ChartWords& words, int y_decimals,
              int x_decimals = 0);

// low, high and the three quarters between them, rounded to whole numbers.
std::vector<double> Quarters(double low, double high);

}  // namespace analysis
