// SPDX-License-Identifier: MIT
#pragma once
// One picture of a table: its steps over the formula, the error below, the
// spectrum in dB beneath, and the figures. SVG text, for a browser or
// rsvg-convert.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "analysis/Figures.h"

namespace analysis {

// `title` in UTF-8. `formula` as AnalyseTable takes it.
std::string ChartSvg(std::string_view title, const formats::TableShape& shape,
                     std::span<const std::int32_t> values, std::span<const long double> formula,
                     const TableFigures& figures);

}  // namespace analysis
