// SPDX-License-Identifier: MIT
// The synthesizer's part of the report's text.
#include <cstdlib>
#include <string>

#include "Messages.h"
#include "ReportLines.h"
#include "ReportText.h"

namespace cli {
namespace {

using analysis::DdsSpur;
using analysis::SpurSource;
using catalogue::RoundedDecimal;

// Where a spur comes from: a harmonic of the table itself, or an image of
// one that the dropped phase bits add. A harmonic and its negative are one
// line of a real table, so the text names |h|.
std::string SourceText(const DdsSpur& spur) {
  // The sign goes before the cast: harmonic -3 becomes 3, where a direct cast to unsigned would
  // wrap to a huge number.
  const std::uint64_t h = static_cast<std::uint64_t>(std::llabs(spur.harmonic));
  // Table harmonics return here, so the wordings below are for images only.
  if (spur.source == SpurSource::kTableHarmonic) return Format(_("harmonic {0} of the table"), h);
  if (h == 0) return _("phase truncation, image of the DC");
  if (h == 1) return _("phase truncation, image of the fundamental");
  return Format(_("phase truncation, image of harmonic {0}"), h);
}

// One spur a line: frequency, level and source in columns.
std::string SpurList(const std::vector<DdsSpur>& spurs) {
  // Two passes: this one collects the widths, the next pads to them. Both must round alike (6 and
  // 2 decimals), or the widths would not fit the printed numbers.
  TextColumns columns;
  for (const DdsSpur& spur : spurs) {
    columns.Add({RoundedDecimal(spur.frequency_hz, 6), RoundedDecimal(spur.level_dbc, 2)});
  }
  // The count is that of the spurs listed, which can be fewer than were asked for. Singular and
  // plural are whole messages, so each can be translated by itself.
  std::string text =
      "  " +
      Format(spurs.size() == 1 ? _("The {0} strongest spur:") : _("The {0} strongest spurs:"),
             spurs.size()) +
      "\n";
  for (const DdsSpur& spur : spurs) {
    text += fmt::format(
        "    {} Hz  {} dBc  {}\n", Padded(RoundedDecimal(spur.frequency_hz, 6), columns.Width(0)),
        Padded(RoundedDecimal(spur.level_dbc, 2), columns.Width(1)), SourceText(spur));
  }
  return text;
}

}  // namespace

std::string SynthesizerText(const analysis::SynthesizerReport& synthesizer) {
  const analysis::Synthesizer& settings = synthesizer.settings;
  const analysis::DdsFigures& dds = synthesizer.figures;
  std::string text = _("Synthesizer") + "\n";
  text += Line(_("Clock"), Decimal(settings.clock_hz) + " Hz");
  text += Line(_("Accumulator"), Format(_("{0} bits"), settings.accumulator_bits));
  text += Line(_("Step"), fmt::to_string(settings.step));
  // Present only when the step came from --frequency; with --step both lines are left out.
  if (synthesizer.asked) {
    const analysis::AskedFrequency& asked = *synthesizer.asked;
    text += Line(_("Frequency asked for"), Decimal(asked.frequency_hz) + " Hz");
    // Nine decimals, because steps can lie very close together: at 1 MHz and 32 bits they are
    // about 0.000233 Hz apart, so the nearest one is off by 0.000116 Hz at most.
    text +=
        Line(_("Difference"), fmt::format("{} Hz ({} ppm)", RoundedDecimal(asked.difference_hz, 9),
                                          RoundedDecimal(asked.difference_ppm, 6)));
  }
  text += Line(_("Output frequency"), RoundedDecimal(dds.f_out_hz, 6) + " Hz");
  // `period_bits` is the exponent: the period is 2^period_bits clocks.
  text += Line(_("Period"), Format(_("{0} clocks"), analysis::DdsPeriodText(dds.period_bits)));
  text += Line(_("Spurious-free dynamic range (SFDR)"), Decibels(dds.sfdr_db));
  text += Line(_("Strongest spur"),
               dds.worst_spur_hz ? RoundedDecimal(*dds.worst_spur_hz, 6) + " Hz" : _("none"));
  text += Line(_("Signal-to-noise (SNR)"), Decibels(dds.snr_db));
  // Tests whether there is a worst case, not its value. Without one the same two labels still
  // appear, with a dash and the reason, so the report keeps its lines.
  if (const std::optional<analysis::DdsWorstCase>& worst = dds.worst_case) {
    text += Line(_("Worst SFDR of all steps"),
                 Format(_("{0} (step {1})"), Decibels(worst->sfdr_db), worst->sfdr_step));
    text += Line(_("Worst SNR of all steps"), Decibels(worst->snr_db));
  } else {
    const std::string only = _("– (only for 2^k samples)");
    text += Line(_("Worst SFDR of all steps"), only);
    text += Line(_("Worst SNR of all steps"), only);
  }
  // Without this test an empty list would print a heading for 0 spurs.
  if (!dds.spurs.empty()) text += SpurList(dds.spurs);
  return text;
}

}  // namespace cli
