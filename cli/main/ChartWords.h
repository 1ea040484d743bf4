// SPDX-License-Identifier: MIT
#pragma once
// The picture's words (analysis::ChartWords) from the catalogue, in the
// run's language.

#include "analysis/Chart.h"

namespace cli {

// Gives a chart its texts through the analysis::ChartWords interface. The class has no fields:
// each call makes new strings from its arguments and the catalogue, and the caller owns them.
// Units arrive as text and are inserted unchanged.
class CatalogueChartWords final : public analysis::ChartWords {
 public:
  std::string RoundedDecimal(double value, int decimals) const override;
  // An empty title is allowed; the catalogue's word for a table then stands in its place.
  std::string Title(std::string_view title, const formats::TableShape& shape) const override;
  std::string TableHeading() const override;
  std::string ErrorHeading() const override;
  std::string SpectrumHeading() const override;
  std::string Fundamental() const override;
  std::string StrongestHarmonic(std::size_t m, double level_db) const override;
  std::vector<std::string> FigureLines(const analysis::TableFigures& figures) const override;
  std::string SynthesizerHeading() const override;
  std::string FrequencyAxis(std::string_view unit) const override;
  std::string Tone(double frequency, std::string_view unit) const override;
  std::string StrongestSpur(double frequency, std::string_view unit,
                            double level_dbc) const override;
  std::string HarmonicLegend() const override;
  std::string TruncationLegend() const override;
  // A count of 0 has a text of its own, which names no floor.
  std::string SpursDrawn(std::size_t count, double floor_dbc) const override;
  std::string SynthesizerFigures(const analysis::DdsFigures& figures) const override;
};

}  // namespace cli
