// SPDX-License-Identifier: MIT
#include "ChartWords.h"

#include "Messages.h"
#include "ReportText.h"

namespace cli {

// Builds a chart's words: fixed headings are catalogue texts returned as they are, while the
// others fill a text's numbered places through Format. Levels and frequencies pass through
// RoundedDecimal first and so take the language's decimal mark, whereas sample counts, bits and
// steps go in as integers. No method keeps state, so the calls may come in any order.
std::string CatalogueChartWords::RoundedDecimal(double value, int decimals) const {
  // The qualification is needed: a plain RoundedDecimal would name this method again and recurse
  // without end.
  return catalogue::RoundedDecimal(value, decimals);
}

std::string CatalogueChartWords::Title(std::string_view title,
                                       const formats::TableShape& shape) const {
  // The title enters Format as an argument, not as part of the pattern, so braces in it are
  // printed as they stand.
  const std::string named = title.empty() ? _("Table") : std::string(title);
  return Format(shape.is_signed ? _("{0} — {1} samples, {2} bits, signed")
                                : _("{0} — {1} samples, {2} bits, unsigned"),
                named, shape.samples, shape.bits);
}

std::string CatalogueChartWords::TableHeading() const {
  return _("Table (steps) and formula (line) over the samples k");
}

std::string CatalogueChartWords::ErrorHeading() const {
  return _("The table's error t − y in LSB");
}

std::string CatalogueChartWords::SpectrumHeading() const {
  return _("The table's spectrum: the power of harmonic m in dB, relative to the fundamental");
}

std::string CatalogueChartWords::Fundamental() const {
  return _("fundamental (m = 1)");
}

std::string CatalogueChartWords::StrongestHarmonic(std::size_t m, double level_db) const {
  // Ties go to the even digit: −48.25 dB at m = 3 gives "strongest spur: m = 3, −48.2 dB" in
  // English.
  return Format(_("strongest spur: m = {0}, {1} dB"), m, RoundedDecimal(level_db, 1));
}

std::vector<std::string> CatalogueChartWords::FigureLines(
    const analysis::TableFigures& figures) const {
  return TableFigureLines(figures);
}

std::string CatalogueChartWords::SynthesizerHeading() const {
  return _(
      "The synthesizer's spectrum: power in dBc, relative to the fundamental, from 0 to half the "
      "clock");
}

std::string CatalogueChartWords::FrequencyAxis(std::string_view unit) const {
  return Format(_("frequency in {0}"), unit);
}

std::string CatalogueChartWords::Tone(double frequency, std::string_view unit) const {
  // Six decimals are written even when they are zeros: 440 with the unit Hz gives "fundamental
  // 440.000000 Hz" in English.
  return Format(_("fundamental {0} {1}"), RoundedDecimal(frequency, 6), unit);
}

std::string CatalogueChartWords::StrongestSpur(double frequency, std::string_view unit,
                                               double level_dbc) const {
  return Format(_("strongest spur: {0} {1}, {2} dBc"), RoundedDecimal(frequency, 6), unit,
                RoundedDecimal(level_dbc, 1));
}

std::string CatalogueChartWords::HarmonicLegend() const {
  return _("■ harmonic of the table");
}

std::string CatalogueChartWords::TruncationLegend() const {
  return _("■ from phase truncation");
}

std::string CatalogueChartWords::SpursDrawn(std::size_t count, double floor_dbc) const {
  // With no spur drawn, floor_dbc is left out of the text.
  if (count == 0) return _("no spur");
  return Format(_("the {0} strongest spurs down to {1} dBc"), count, RoundedDecimal(floor_dbc, 0));
}

std::string CatalogueChartWords::SynthesizerFigures(const analysis::DdsFigures& figures) const {
  // worst_case may be empty, so it is read only after this return.
  if (!figures.worst_case) {
    return Format(_("SFDR {0} dB, SNR {1} dB"), RoundedDecimal(figures.sfdr_db, 2),
                  RoundedDecimal(figures.snr_db, 2));
  }
  return Format(_("SFDR {0} dB, SNR {1} dB, worst step: SFDR {2} dB (step {3})"),
                RoundedDecimal(figures.sfdr_db, 2), RoundedDecimal(figures.snr_db, 2),
                RoundedDecimal(figures.worst_case->sfdr_db, 2), figures.worst_case->sfdr_step);
}

}  // namespace cli
