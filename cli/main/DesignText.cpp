// SPDX-License-Identifier: MIT
// The design's part of the report's text: the target, the rule for B bits,
// every candidate weighed and the one chosen.
#include <string>
#include <vector>

#include "Messages.h"
#include "ReportLines.h"
#include "ReportText.h"

namespace cli {

std::string DesignText(const analysis::DesignReport& design) {
  std::string text = _("Design") + "\n";
  text += Line(_("Target"), Format(_("SFDR ≥ {0} at every step of a {1}-bit accumulator"),
                                   Decibels(design.target_sfdr_db), design.accumulator_bits));
  text += Line(_("Values of B bits"),
               Format(_("the formula's of {0} bits times 2^(B−{0})"), design.formula_bits));
  const std::vector<analysis::DesignCandidate>& weighed = design.design.weighed;
  if (design.design.chosen) {
    const analysis::DesignCandidate& chosen = weighed[*design.design.chosen];
    text += Line(_("Chosen"), Format(_("{0} samples of {1} bits ({2} ROM bits)"), chosen.samples,
                                     chosen.bits, chosen.rom_bits));
  }
  text += "  " + _("Weighed (SFDR and SNR of the worst step of each):") + "\n";
  TextColumns columns;
  columns.Add({"N", "B", _("ROM bits"), "SFDR", "SNR"});
  for (const analysis::DesignCandidate& candidate : weighed) {
    columns.Add({fmt::to_string(candidate.samples), fmt::to_string(candidate.bits),
                 fmt::to_string(candidate.rom_bits), Decibels(candidate.worst_sfdr_db),
                 Decibels(candidate.worst_snr_db)});
  }
  return text + columns.Text("  ", "  ");
}

}  // namespace cli
