// SPDX-License-Identifier: MIT
#include "SvgElements.h"

#include <fmt/format.h>

#include <cmath>

namespace analysis {

// Builds an SVG page as one growing string: the constructor writes the header and white
// background, each drawing call appends its element, and Close returns the text with the end tag.
// DrawAxes places its parts through Panel, which maps data values to page coordinates. Text
// escapes its content, but attributes, strokes and raw elements go in as given, so callers must
// pass valid markup.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        // The cast keeps UTF-8 bytes from 0x80 up intact: as a signed char they would be negative
        // and count as control characters.
        escaped += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
  }
  return escaped;
}

Svg::Svg(double height) {
  text_ = fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "width=\"{0:.2f}\" height=\"{1:.2f}\" viewBox=\"0 0 {0:.2f} {1:.2f}\" "
      "font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
      kWidth, height);
}

void Svg::Text(double x, double y, std::string_view text, const std::string& attributes) {
  text_ += fmt::format("<text x=\"{:.2f}\" y=\"{:.2f}\"{}{}>{}</text>\n", x, y,
                       attributes.empty() ? "" : " ", attributes, Escaped(text));
}

void Svg::Line(double x1, double y1, double x2, double y2, const std::string& stroke) {
  text_ +=
      fmt::format("<line x1=\"{:.2f}\" y1=\"{:.2f}\" x2=\"{:.2f}\" y2=\"{:.2f}\" stroke=\"{}\"/>\n",
                  x1, y1, x2, y2, stroke);
}

void DrawAxes(Svg& svg, const Panel& panel, std::string_view heading, const std::vector<double>& xs,
              const std::vector<double>& ys, const ChartWords& words, int y_decimals,
              int x_decimals) {
  svg.Text(kLeft, panel.top - 8, heading, "font-weight=\"bold\"");
  for (const double x : xs) {
    svg.Line(panel.X(x), panel.top, panel.X(x), panel.Bottom(), "#e0e0e0");
    svg.Text(panel.X(x), panel.Bottom() + 14, words.RoundedDecimal(x, x_decimals),
             "text-anchor=\"middle\"");
  }
  for (const double y : ys) {
    svg.Line(kLeft, panel.Y(y), kRight, panel.Y(y), "#e0e0e0");
    svg.Text(kLeft - 6, panel.Y(y) + 4, words.RoundedDecimal(y, y_decimals), "text-anchor=\"end\"");
  }
  // The frame comes last so that it covers the grey grid lines lying on the panel's edges.
  svg.Raw(fmt::format(
      "<rect x=\"{:.2f}\" y=\"{:.2f}\" width=\"{:.2f}\" height=\"{:.2f}\" fill=\"none\" "
      "stroke=\"black\"/>",
      kLeft, panel.top, kPanelWidth, panel.height));
}

std::vector<double> Quarters(double low, double high) {
  std::vector<double> ticks;
  // Halves round away from zero: 0 to 10 gives 0, 3, 5, 8, 10. A narrow range repeats ticks: 0 to
  // 2 gives 0, 1, 1, 2, 2.
  for (int i = 0; i <= 4; ++i) ticks.push_back(std::round(low + (high - low) * i / 4));
  return ticks;
}

}  // namespace analysis
