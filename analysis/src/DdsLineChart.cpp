// SPDX-License-Identifier: MIT
#include "DdsLineChart.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace analysis {
namespace {

constexpr const char* kHarmonicColor = "#1f5fbf";
constexpr const char* kTruncationColor = "#c02020";
constexpr const char* kFundamentalColor = "#207020";

// The largest of Hz, kHz, MHz, GHz in which half the clock is 1 or more.
struct Unit {
  double hertz;
  const char* name;
};

Unit UnitFor(double hertz) {
  constexpr Unit kUnits[] = {{1e9, "GHz"}, {1e6, "MHz"}, {1e3, "kHz"}, {1, "Hz"}};
  for (const Unit& unit : kUnits) {
    if (hertz >= unit.hertz) return unit;
  }
  return kUnits[3];
}

// Where the tone lies between 0 and half the clock: above half the clock
// its alias clock - f does.
double FoldedTone(const SynthesizerChart& synthesizer) {
  const double f = synthesizer.figures.f_out_hz, clock = synthesizer.clock_hz;
  return f <= clock / 2 ? f : clock - f;
}

// The spurs as lines from the floor, one for each source in a pixel column:
// the strongest of those that fall into it. Where both sources meet in a
// column the shorter line is drawn over the longer one, so both show.
std::string SpurLines(const Panel& panel, const std::vector<DdsSpur>& spurs, double unit) {
  constexpr double kNone = -1e300;
  std::map<int, std::pair<double, double>> columns;  // harmonic, truncation
  for (const DdsSpur& spur : spurs) {
    if (spur.level_dbc < panel.y_min) continue;
    const int column = static_cast<int>(std::floor(panel.X(spur.frequency_hz / unit)));
    auto& [harmonic, truncation] = columns.try_emplace(column, kNone, kNone).first->second;
    double& level = spur.source == SpurSource::kTableHarmonic ? harmonic : truncation;
    level = std::max(level, spur.level_dbc);
  }
  // Longer harmonic, longer truncation, shorter harmonic, shorter truncation.
  std::string paths[4];
  for (const auto& [column, levels] : columns) {
    const auto [harmonic, truncation] = levels;
    const auto add = [&, column = column](std::string& path, double level) {
      if (level == kNone) return;
      path += fmt::format("M{:.2f} {:.2f}V{:.2f}", column + 0.5, panel.Bottom(), panel.Y(level));
    };
    add(paths[harmonic >= truncation ? 0 : 2], harmonic);
    add(paths[truncation > harmonic ? 1 : 3], truncation);
  }
  std::string lines;
  for (int i = 0; i < 4; ++i) {
    if (paths[i].empty()) continue;
    lines += fmt::format(R"({}<path d="{}" stroke="{}" stroke-width="1" fill="none"/>)",
                         lines.empty() ? "" : "\n", paths[i],
                         i % 2 == 0 ? kHarmonicColor : kTruncationColor);
  }
  return lines;
}

void Mark(Svg& svg, const Panel& panel, double x, double level, std::string_view text,
          const char* color) {
  const double px = panel.X(x), py = panel.Y(level);
  svg.Raw(fmt::format(R"(<circle cx="{:.2f}" cy="{:.2f}" r="4" fill="{}"/>)", px, py, color));
  const bool right_half = px > kLeft + kPanelWidth * 0.6;
  svg.Text(px + (right_half ? -8 : 8), std::max(panel.top + 14, py - 6), text,
           fmt::format(R"(fill="{}"{})", color, right_half ? R"( text-anchor="end")" : ""));
}

}  // namespace

void DrawSynthesizer(Svg& svg, double top, const SynthesizerChart& synthesizer,
                     const ChartWords& words) {
  const DdsFigures& figures = synthesizer.figures;
  const Unit unit = UnitFor(synthesizer.clock_hz / 2);
  const double half = synthesizer.clock_hz / 2 / unit.hertz;

  // dBc from a floor under the weakest spur drawn, in steps of 20 (40 for a
  // deep one) so that 0 dBc is a grid line.
  double weakest = -100;
  for (const DdsSpur& spur : figures.spurs) {
    if (std::isfinite(spur.level_dbc)) weakest = std::min(weakest, spur.level_dbc);
  }
  const double step = weakest < -120 ? 40 : 20;
  const double floor = std::max(-200.0, step * std::floor(weakest / step - 0.01));
  const Panel panel{top + 40, 230, 0, half, floor, 10};
  std::vector<double> ys;
  for (double y = floor; y <= 0; y += step) ys.push_back(y);
  std::vector<double> xs;
  for (int i = 0; i <= 4; ++i) xs.push_back(half * i / 4);
  const bool whole = half / 4 == std::floor(half / 4);
  DrawAxes(svg, panel, words.SynthesizerHeading(), xs, ys, words, 0, whole ? 0 : 2);
  svg.Text(kRight, panel.Bottom() + 30, words.FrequencyAxis(unit.name), "text-anchor=\"end\"");

  if (const std::string lines = SpurLines(panel, figures.spurs, unit.hertz); !lines.empty()) {
    svg.Raw(lines);
  }
  const double tone = FoldedTone(synthesizer) / unit.hertz;
  svg.Raw(fmt::format(R"(<line class="fundamental" x1="{0:.2f}" y1="{1:.2f}" x2="{0:.2f}" )"
                      R"(y2="{2:.2f}" stroke="{3}" stroke-width="2"/>)",
                      panel.X(tone), panel.Bottom(), panel.Y(0), kFundamentalColor));
  Mark(svg, panel, tone, 0, words.Tone(FoldedTone(synthesizer) / unit.hertz, unit.name),
       kFundamentalColor);
  if (!figures.spurs.empty() && figures.spurs.front().level_dbc >= floor) {
    const DdsSpur& worst = figures.spurs.front();
    Mark(svg, panel, worst.frequency_hz / unit.hertz, worst.level_dbc,
         words.StrongestSpur(worst.frequency_hz / unit.hertz, unit.name, worst.level_dbc),
         worst.source == SpurSource::kTableHarmonic ? kHarmonicColor : kTruncationColor);
  }

  // The legend and the figures, under the axis.
  const double below = panel.Bottom() + 50;
  svg.Text(kLeft, below, words.HarmonicLegend(), fmt::format(R"(fill="{}")", kHarmonicColor));
  svg.Text(kLeft + 220, below, words.TruncationLegend(),
           fmt::format(R"(fill="{}")", kTruncationColor));
  svg.Text(kLeft + 440, below, words.SpursDrawn(figures.spurs.size(), floor));
  svg.Text(kLeft, below + 18, words.SynthesizerFigures(figures));
}

}  // namespace analysis
