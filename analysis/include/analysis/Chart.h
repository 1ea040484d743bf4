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
#include <vector>

#include "analysis/Dds.h"
#include "analysis/Figures.h"

namespace analysis {

// The spurs that the synthesizer's spectrum can draw: ask AnalyseDds for
// this many (DdsAnalysisOptions::spurs); a picture has about 900 columns.
constexpr std::size_t kChartedSpurs = 2000;

struct SynthesizerChart {
  double clock_hz = 0;
  DdsFigures figures;
};

// What the picture says, in the reader's language: the chart draws, its
// caller, which holds the catalogue, words each text from the figures the
// chart hands it. Units (Hz, kHz, dB, dBc) are the chart's.
class ChartWords {
 public:
  virtual ~ChartWords() = default;
  // `value` with `decimals` places as the language writes it: the axes'
  // numbers and every figure in a text below.
  virtual std::string RoundedDecimal(double value, int decimals) const = 0;
  // The heading over all: `title` (UTF-8, perhaps empty) and the table's shape.
  virtual std::string Title(std::string_view title, const formats::TableShape& shape) const = 0;
  virtual std::string TableHeading() const = 0;
  virtual std::string ErrorHeading() const = 0;
  virtual std::string SpectrumHeading() const = 0;
  // The fundamental's mark in the table's spectrum, and its strongest other
  // harmonic m at `level_db`.
  virtual std::string Fundamental() const = 0;
  virtual std::string StrongestHarmonic(std::size_t m, double level_db) const = 0;
  // The figures' lines under the picture.
  virtual std::vector<std::string> FigureLines(const TableFigures& figures) const = 0;
  // The synthesizer's panel: its heading, the frequency axis in `unit`, the
  // tone at `frequency` and the strongest spur, each in `unit`.
  virtual std::string SynthesizerHeading() const = 0;
  virtual std::string FrequencyAxis(std::string_view unit) const = 0;
  virtual std::string Tone(double frequency, std::string_view unit) const = 0;
  virtual std::string StrongestSpur(double frequency, std::string_view unit,
                                    double level_dbc) const = 0;
  // The legend: each source's colour, and how many spurs are drawn down to
  // `floor_dbc` (none: `count` 0).
  virtual std::string HarmonicLegend() const = 0;
  virtual std::string TruncationLegend() const = 0;
  virtual std::string SpursDrawn(std::size_t count, double floor_dbc) const = 0;
  // The synthesizer's figures in one line.
  virtual std::string SynthesizerFigures(const DdsFigures& figures) const = 0;
};

// `title` in UTF-8. `formula` as AnalyseTable takes it.
std::string ChartSvg(std::string_view title, const formats::TableShape& shape,
                     std::span<const std::int32_t> values, std::span<const long double> formula,
                     const TableFigures& figures, const ChartWords& words,
                     const SynthesizerChart* synthesizer = nullptr);

}  // namespace analysis
