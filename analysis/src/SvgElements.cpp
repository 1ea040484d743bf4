// SPDX-License-Identifier: MIT
#include "SvgElements.h"

#include <charconv>
#include <cmath>

#include "analysis/Report.h"

namespace analysis {

std::string Number(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
  return std::string(text, end);
}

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
        escaped += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
  }
  return escaped;
}

Svg::Svg(double height) {
  text_ =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "width=\"" +
      Number(kWidth) + "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(kWidth) +
      " " + Number(height) +
      "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}

void Svg::Text(double x, double y, std::string_view text, const std::string& attributes) {
  text_ += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\"" +
           (attributes.empty() ? "" : " " + attributes) + ">" + Escaped(text) + "</text>\n";
}

void Svg::Line(double x1, double y1, double x2, double y2, const std::string& stroke) {
  text_ += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
           "\" y2=\"" + Number(y2) + "\" stroke=\"" + stroke + "\"/>\n";
}

void DrawAxes(Svg& svg, const Panel& panel, std::string_view heading, const std::vector<double>& xs,
              const std::vector<double>& ys, int y_decimals, int x_decimals) {
  svg.Text(kLeft, panel.top - 8, heading, "font-weight=\"bold\"");
  for (const double x : xs) {
    svg.Line(panel.X(x), panel.top, panel.X(x), panel.Bottom(), "#e0e0e0");
    svg.Text(panel.X(x), panel.Bottom() + 14, GermanNumber(x, x_decimals),
             "text-anchor=\"middle\"");
  }
  for (const double y : ys) {
    svg.Line(kLeft, panel.Y(y), kRight, panel.Y(y), "#e0e0e0");
    svg.Text(kLeft - 6, panel.Y(y) + 4, GermanNumber(y, y_decimals), "text-anchor=\"end\"");
  }
  svg.Raw("<rect x=\"" + Number(kLeft) + "\" y=\"" + Number(panel.top) + "\" width=\"" +
          Number(kPanelWidth) + "\" height=\"" + Number(panel.height) +
          "\" fill=\"none\" stroke=\"black\"/>");
}

std::vector<double> Quarters(double low, double high) {
  std::vector<double> ticks;
  for (int i = 0; i <= 4; ++i) ticks.push_back(std::round(low + (high - low) * i / 4));
  return ticks;
}

}  // namespace analysis
