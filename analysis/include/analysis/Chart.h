// SPDX-License-Identifier: MIT
#pragma once
// One picture of a table: its steps over the formula, the error below, the
// spectrum in dB beneath, and the figures; with a synthesizer, the spectrum
// of what it plays under them. SVG text, for a browser or rsvg-convert.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "analysis/Dds.h"
#include "analysis/Figures.h"

namespace analysis {

// The spurs that the synthesizer's spectrum can draw: ask AnalyseDds for
// this many (DdsOptions::spurs); a picture has about 900 columns.
constexpr std::size_t kChartedSpurs = 2000;

struct SynthesizerChart {
  double clock_hz = 0;
  DdsFigures figures;
};

// `title` in UTF-8. `formula` as AnalyseTable takes it.
std::string ChartSvg(std::string_view title, const formats::TableShape& shape,
                     std::span<const std::int32_t> values, std::span<const long double> formula,
                     const TableFigures& figures, const SynthesizerChart* synthesizer = nullptr);

}  // namespace analysis
