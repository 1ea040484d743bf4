// SPDX-License-Identifier: MIT
#include "analysis/Chart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DdsLineChart.h"
#include "SvgElements.h"
#include "analysis/Dft.h"

namespace analysis {
namespace {

// Above this many points per pixel a series is drawn as its extent in each
// pixel column: a 65536-sample table as 65536 steps would be megabytes that
// nobody can see.
constexpr double kPointsPerPixel = 0.5;

// Entry k held from x = k to k + 1: exact steps, or each pixel column's extent.
std::string StepsPath(const Panel& panel, std::span<const double> series,
                      const std::string& color) {
  // The series must hold at least one entry, since series[0] is read before any loop.
  const std::size_t n = series.size();
  std::string path;
  // Up to one entry for every two pixels each step is drawn exactly; a longer series takes the
  // column branch below, whose path grows with the panel's width and not with n.
  if (static_cast<double>(n) <= kPanelWidth * kPointsPerPixel) {
    path = fmt::format("M{:.2f} {:.2f}", panel.X(0), panel.Y(series[0]));
    for (std::size_t k = 0; k < n; ++k) {
      // Entry 0 needs no vertical move, as the M above has already put the pen at its height.
      if (k > 0) path += fmt::format("V{:.2f}", panel.Y(series[k]));
      path += fmt::format("H{:.2f}", panel.X(static_cast<double>(k + 1)));
    }
    return fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-width="1.5"/>)", path, color);
  }
  const int columns = static_cast<int>(kPanelWidth);
  std::string upper, lower;
  for (int c = 0; c < columns; ++c) {
    // Integer bounds share the n entries out among the columns without gaps. With 800 columns and
    // 1000 entries, column 3 takes entries 3 and 4 (3000 / 800 = 3, 4000 / 800 = 5).
    const std::size_t first = n * static_cast<std::size_t>(c) / static_cast<std::size_t>(columns);
    // With fewer entries than columns both bounds can round to the same entry: 500 entries on 800
    // columns give column 0 the bounds 0 and 0. Taking first + 1 at least keeps the range
    // non-empty, so minmax_element has something to point at.
    const std::size_t last = std::max(
        first + 1, n * static_cast<std::size_t>(c + 1) / static_cast<std::size_t>(columns));
    const auto [low, high] =
        std::minmax_element(series.begin() + static_cast<std::ptrdiff_t>(first),
                            series.begin() + static_cast<std::ptrdiff_t>(last));
    const double x = kLeft + c + 0.5;
    // SVG's y grows downwards, so half a unit off the top and half a unit onto the bottom keep the
    // band one unit high even where all entries of a column are equal.
    upper += fmt::format("{}{:.2f} {:.2f}", c == 0 ? "M" : "L", x, panel.Y(*high) - 0.5);
    // Each new point goes in front of the earlier ones, so the lower edge runs from right to left.
    // Joined to the upper edge and closed by Z, it makes one outline that can be filled.
    lower = fmt::format("L{:.2f} {:.2f}{}", x, panel.Y(*low) + 0.5, lower);
  }
  return fmt::format(R"(<path d="{}{}Z" fill="{}" stroke="{}" stroke-width="1"/>)", upper, lower,
                     color, color);
}

// The formula at each entry's X, the left end of its step; one point per
// pixel column when there are more entries than that.
std::string FormulaLine(const Panel& panel, std::span<const long double> formula) {
  const std::size_t n = formula.size();
  // The division rounds down, so the stride is 1 until there are two entries per pixel: on 800
  // pixels, 65536 entries give a stride of 81 and 810 points.
  const std::size_t stride = std::max<std::size_t>(1, n / static_cast<std::size_t>(kPanelWidth));
  std::string points;
  for (std::size_t k = 0; k < n; k += stride) {
    points += fmt::format("{:.2f},{:.2f} ", panel.X(static_cast<double>(k)),
                          panel.Y(static_cast<double>(formula[k])));
  }
  return fmt::format(R"(<polyline points="{}" fill="none" stroke="#d04010" stroke-width="1.2"/>)",
                     points);
}

struct Range {
  double low, high;
};

// Widens `start` to take in the series and never narrows it; an empty series gives `start` back.
Range Extent(std::span<const double> series, Range start) {
  for (const double v : series) start = {std::min(start.low, v), std::max(start.high, v)};
  return start;
}

void DrawTable(Svg& svg, const formats::TableShape& shape, std::span<const std::int32_t> values,
               std::span<const long double> formula, const ChartWords& words) {
  const std::vector<double> table(values.begin(), values.end());
  std::vector<double> exact;
  for (const long double f : formula) exact.push_back(static_cast<double>(f));
  // The scale starts from the whole range of the shape, not from the values in use, and grows only
  // where the formula goes beyond it. A formula that the table clips is thus still drawn in full.
  const Range range =
      Extent(exact, {static_cast<double>(shape.Lowest()), static_cast<double>(shape.Highest())});
  // Four per cent of the range plus half a table step on either side: for 0 .. 255 that is 10.7,
  // an axis from -10.7 to 265.7.
  const double margin = (range.high - range.low) * 0.04 + 0.5;
  const double n = static_cast<double>(values.size());
  const Panel panel{70, 300, 0, n, range.low - margin, range.high + margin};
  // The middle tick is the first value of the upper half: 128 for 0 .. 255, and 0 for -128 .. 127.
  DrawAxes(svg, panel, words.TableHeading(), Quarters(0, n),
           {static_cast<double>(shape.Lowest()),
            static_cast<double>(shape.Lowest() + (shape.Highest() - shape.Lowest() + 1) / 2),
            static_cast<double>(shape.Highest())},
           words, 0);
  svg.Raw(StepsPath(panel, table, "#1f5fbf"));
  svg.Raw(FormulaLine(panel, formula));
}

void DrawError(Svg& svg, const formats::TableShape& shape, std::span<const std::int32_t> values,
               std::span<const long double> formula, const TableFigures& figures,
               const ChartWords& words) {
  std::vector<double> error;
  for (std::size_t k = 0; k < values.size(); ++k) {
    // The formula is clamped to the shape's range first, so clipping does not count as error: an
    // entry of 255 for a formula value of 300 in 0 .. 255 gives 0.
    error.push_back(static_cast<double>(
        values[k] - std::clamp<long double>(formula[k], shape.Lowest(), shape.Highest())));
  }
  // The scale never gets narrower than an error of half a step needs, so a table that is nearly
  // exact does not have its tiny errors blown up to full height. A largest error of 0.5 gives an
  // axis of -0.575 to 0.575 with ticks at -0.5 and 0.5.
  const double limit = std::max(0.5, figures.max_error_lsb) * 1.15;
  const double n = static_cast<double>(values.size());
  const Panel panel{420, 140, 0, n, -limit, limit};
  const double mark = std::max(0.5, figures.max_error_lsb);
  DrawAxes(svg, panel, words.ErrorHeading(), Quarters(0, n), {-mark, 0, mark}, words, 2);
  svg.Raw(StepsPath(panel, error, "#b02020"));
}

void DrawSpectrum(Svg& svg, std::span<const std::int32_t> values, const ChartWords& words) {
  const std::vector<double> table(values.begin(), values.end());
  const std::vector<double> power = HalfPowerSpectrum(table);
  // Bin 0, the constant part, is left out of the reference, the stems and the labels.
  const std::size_t bins = power.size() - 1;  // 1 .. N/2
  // Levels are relative to the fundamental, or to the strongest bin when the fundamental has no
  // power. If that is zero too, no level is computed and the division below is never reached.
  const double reference =
      power[1] > 0 ? power[1] : *std::max_element(power.begin() + 1, power.end());
  // Bins without power have no logarithm; they keep a level so low that they cannot win a maximum
  // against a measured one.
  std::vector<double> level(power.size(), -1e9);
  double lowest = 0, highest = -1e9;
  for (std::size_t m = 1; m <= bins; ++m) {
    if (power[m] > 0 && reference > 0) {
      level[m] = 10 * std::log10(power[m] / reference);
      lowest = std::min(lowest, level[m]);
      highest = std::max(highest, level[m]);
    }
  }
  // Grid lines at multiples of the step, so 0 dB is always one of them.
  const double step = lowest < -120 ? 40 : 20;
  // The 0.01 leaves room above a peak that falls on a grid line: a highest level of 0 dB gives a
  // top of 20, not 0. A table with no power outside bin 0 still gets an axis, from -20 to 20.
  const double top = step * std::max(1.0, std::ceil(highest / step + 0.01));
  // A lowest level of -55 dB gives a floor of -60, and one of exactly -60 gives -80. The limit of
  // -200 is a multiple of both 20 and 40, so 0 dB stays on the grid when it applies.
  const double floor = std::max(-200.0, step * std::floor(lowest / step - 0.01));
  const Panel panel{600, 260, 0, static_cast<double>(bins) + 1, floor, top};
  std::vector<double> ticks;
  for (double y = floor; y <= top; y += step) ticks.push_back(y);
  DrawAxes(svg, panel, words.SpectrumHeading(), Quarters(0, static_cast<double>(bins)), ticks,
           words, 0);

  const std::size_t columns = static_cast<std::size_t>(kPanelWidth);
  std::string stems;
  // Each pass draws one stem for the bins first .. last - 1. With no more bins than pixel columns
  // that is a single bin; otherwise it is the run of bins falling into one column, of which the
  // strongest sets the height.
  for (std::size_t first = 1; first <= bins;) {
    std::size_t last = first + 1;
    if (bins > columns) {
      const double x = std::floor(panel.X(static_cast<double>(first)));
      while (last <= bins && std::floor(panel.X(static_cast<double>(last))) == x) ++last;
    }
    const double peak = *std::max_element(level.begin() + static_cast<std::ptrdiff_t>(first),
                                          level.begin() + static_cast<std::ptrdiff_t>(last));
    const double x = panel.X(static_cast<double>(first));
    stems += fmt::format("M{:.2f} {:.2f}V{:.2f}", x, panel.Bottom(), panel.Y(peak));
    first = last;
  }
  svg.Raw(fmt::format(R"(<path d="{}" stroke="#1f5fbf" stroke-width="1" fill="none"/>)", stems));

  const auto label = [&](std::size_t m, std::string_view what, const std::string& color) {
    const double x = panel.X(static_cast<double>(m)), y = panel.Y(level[m]);
    svg.Raw(fmt::format(R"(<circle cx="{:.2f}" cy="{:.2f}" r="4" fill="{}"/>)", x, y, color));
    // Text near the right edge is set to the left of its mark, so that it does not run out of the
    // picture.
    const bool right_half = x > kLeft + kPanelWidth * 0.6;
    svg.Text(x + (right_half ? -8 : 8), std::max(panel.top + 14, y - 6), what,
             "fill=\"" + color + "\"" + (right_half ? " text-anchor=\"end\"" : ""));
  };
  if (power[1] > 0) label(1, words.Fundamental(), "#207020");
  // A table of two entries has only bin 1 and so no harmonic to name. The search starts at bin 2
  // to pass over the constant part and the fundamental.
  if (bins >= 2) {
    const std::size_t spur =
        static_cast<std::size_t>(std::max_element(level.begin() + 2, level.end()) - level.begin());
    // When no harmonic has power the search still returns a bin, at the placeholder level, which
    // must not be labelled.
    if (power[spur] > 0) label(spur, words.StrongestHarmonic(spur, level[spur]), "#c02020");
  }
}

// The figures' lines under the picture, in two columns.
void DrawFigures(Svg& svg, const TableFigures& figures, double top, const ChartWords& words) {
  const std::vector<std::string> lines = words.FigureLines(figures);
  const std::size_t half = (lines.size() + 1) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    svg.Text(i < half ? kLeft : kLeft + kPanelWidth / 2 + 10,
             top + 16 * static_cast<double>(i % half), lines[i],
             "font-family=\"DejaVu Sans Mono, monospace\" font-size=\"11\" xml:space=\"preserve\"");
  }
}

}  // namespace

// The panels stand at fixed heights, one below the other, and the synthesizer's part is added
// under them by making the picture taller. A null `synthesizer` leaves that part out.
std::string ChartSvg(std::string_view title, const formats::TableShape& shape,
                     std::span<const std::int32_t> values, std::span<const long double> formula,
                     const TableFigures& figures, const ChartWords& words,
                     const SynthesizerChart* synthesizer) {
  Svg svg(synthesizer ? 1010 + kSynthesizerHeight : 1010);
  svg.Text(kLeft, 30, words.Title(title, shape), "font-size=\"16\" font-weight=\"bold\"");
  DrawTable(svg, shape, values, formula, words);
  DrawError(svg, shape, values, formula, figures, words);
  DrawSpectrum(svg, values, words);
  DrawFigures(svg, figures, 905, words);
  if (synthesizer) DrawSynthesizer(svg, 1010, *synthesizer, words);
  return svg.Close();
}

}  // namespace analysis
