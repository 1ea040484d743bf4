// SPDX-License-Identifier: MIT
#include "ReportText.h"

#include "Messages.h"
#include "ReportLines.h"

namespace cli {
namespace {

using catalogue::RoundedDecimal;

// Puts the report together as labelled lines, each part under its own heading. ReportText joins
// the parts that are present, while TableFigureLines reuses the table's part and cuts it back into
// bare lines, so both show the same figures and wording. That cutting relies on the heading being
// one line and on every line ending with LF.
std::string TableText(const analysis::TableFigures& table) {
  const formats::TableShape& shape = table.shape;
  std::string text = _("Table analysis") + "\n";
  text += Line(_("Samples"), fmt::to_string(shape.samples));
  text += Line(_("Bits a value"), fmt::to_string(shape.bits));
  text += Line(_("Signed"), shape.is_signed ? _("yes") : _("no"));
  text += Line(_("Periods in the table"), fmt::to_string(table.periods));
  if (table.periods > 1) {
    text += "  " +
            _("More than one period: measured against the strongest component and its "
              "multiples") +
            "\n";
  }
  text += Line(_("Values limited"), fmt::to_string(table.clamped));
  text += Line(_("Largest error"), RoundedDecimal(table.max_error_lsb, 4) + " LSB");
  text += Line(_("RMS error"), RoundedDecimal(table.rms_error_lsb, 4) + " LSB");
  text += Line(_("DC"), RoundedDecimal(table.dc, 4));
  text += Line(_("Amplitude of the fundamental"), RoundedDecimal(table.fundamental, 4));
  text += Line(_("Total harmonic distortion (THD)"), Decibels(table.thd_db));
  text += Line(_("Spurious-free dynamic range (SFDR)"), Decibels(table.sfdr_db));
  text += Line(_("Rounding's signal-to-noise (SNR)"), Decibels(table.quantization_snr_db));
  text += Line(_("Rounding's SFDR"), Decibels(table.quantization_sfdr_db));
  return text;
}

// For 1024 samples this tells of samples 1 to 256 of 1024, and of the midpoint at samples 0 and
// 512.
std::string QuarterText(const analysis::QuarterReport& quarter) {
  std::string text = _("Quarter wave") + "\n";
  text += Line(_("Written"),
               Format(_("samples 1 to {0} of {1}"), quarter.samples / 4, quarter.samples));
  text += Line(Format(_("Midpoint MID (samples 0 and {0})"), quarter.samples / 2),
               RoundedDecimal(quarter.midpoint, 0));
  return text;
}

}  // namespace

std::vector<std::string> TableFigureLines(const analysis::TableFigures& table) {
  const std::string text = TableText(table);
  std::vector<std::string> lines;
  // Starting after the first LF skips the heading. The loop ends when no LF is left, so text
  // without a closing LF would be dropped.
  for (std::size_t start = text.find('\n') + 1, end;
       (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = text.substr(start, end - start);
    // A warning about several periods is indented like a figure and comes through as a line of its
    // own.
    line.erase(0, line.find_first_not_of(' '));
    lines.push_back(line);
  }
  return lines;
}

// A report with no part set gives an empty string.
std::string ReportText(const analysis::Report& report, bool all_candidates) {
  std::string text;
  if (report.design) {
    // The design is told whether a quarter is written, as its ROM bits depend on that.
    text += DesignText(*report.design, report.quarter.has_value(), all_candidates);
  }
  if (report.interpolated_design) {
    text += InterpolatedDesignText(*report.interpolated_design, all_candidates);
  }
  if (report.quarter) text += QuarterText(*report.quarter);
  if (report.table) text += TableText(*report.table);
  if (report.interpolation) text += InterpolationText(*report.interpolation);
  if (report.synthesizer) text += SynthesizerText(*report.synthesizer);
  return text;
}

}  // namespace cli
