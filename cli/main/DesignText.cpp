// SPDX-License-Identifier: MIT
// The design's part of the report's text: the target, the rule for B bits,
// the table chosen, and the candidates weighed in a table of columns.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DesignLayout.h"
#include "Messages.h"
#include "ReportLines.h"
#include "ReportText.h"

namespace cli {
namespace {

using analysis::DesignCandidate;

std::vector<CandidateColumn<DesignCandidate>> Columns() {
  return {
      {"N", [](const DesignCandidate& c) { return fmt::to_string(c.samples); }},
      {"B", [](const DesignCandidate& c) { return fmt::to_string(c.bits); }},
      {_("ROM bits"), [](const DesignCandidate& c) { return fmt::to_string(c.rom_bits); }},
      {"SFDR", [](const DesignCandidate& c) { return Decibels(c.worst_sfdr_db); }},
      {"SNR", [](const DesignCandidate& c) { return Decibels(c.worst_snr_db); }},
  };
}

// The worst-case SFDR as the table shows it, in hundredths of a dB: two
// candidates that show the same figure are as good.
double Shown(double sfdr_db) {
  return std::round(sfdr_db * 100);
}

// Of each N weighed, the candidate of the highest worst-case SFDR, the
// smallest B of those that show the same figure, in the order weighed.
std::vector<DesignCandidate> BestOfEachN(const std::vector<DesignCandidate>& weighed) {
  std::vector<DesignCandidate> best;
  for (const DesignCandidate& candidate : weighed) {
    if (best.empty() || best.back().samples != candidate.samples) {
      best.push_back(candidate);
    } else if (!std::isnan(candidate.worst_sfdr_db) &&
               (std::isnan(best.back().worst_sfdr_db) ||
                Shown(candidate.worst_sfdr_db) > Shown(best.back().worst_sfdr_db))) {
      best.back() = candidate;
    }
  }
  return best;
}

}  // namespace

std::string DesignHead(double target_sfdr_db, int accumulator_bits, int formula_bits) {
  std::string text = _("Design") + "\n";
  text += Line(_("Target"), Format(_("SFDR ≥ {0} at every step of a {1}-bit accumulator"),
                                   Decibels(target_sfdr_db), accumulator_bits));
  text += Line(_("Values of B bits"),
               Format(_("the formula's of {0} bits times 2^(B−{0})"), formula_bits));
  return text;
}

std::string CandidatesHeading(bool all_candidates) {
  return "  " +
         (all_candidates ? _("Weighed (SFDR and SNR of the worst step of each):")
                         : _("The best of each N weighed (SFDR and SNR of its worst step):")) +
         "\n";
}

std::string DesignText(const analysis::DesignReport& design, bool quarter_wave,
                       bool all_candidates) {
  std::string text =
      DesignHead(design.target_sfdr_db, design.accumulator_bits, design.formula_bits);
  const std::vector<DesignCandidate>& weighed = design.design.weighed;
  if (design.design.chosen) {
    const DesignCandidate& chosen = weighed[*design.design.chosen];
    text += Line(_("Chosen"),
                 Format(quarter_wave ? _("{0} samples of {1} bits ({2} ROM bits for its quarter)")
                                     : _("{0} samples of {1} bits ({2} ROM bits)"),
                        chosen.samples, chosen.bits, chosen.rom_bits));
  }
  const std::vector<DesignCandidate> shown = all_candidates ? weighed : BestOfEachN(weighed);
  text += CandidatesHeading(all_candidates);
  text += CandidatesTable(Columns(), shown);
  if (std::any_of(shown.begin(), shown.end(), [](const DesignCandidate& candidate) {
        return std::isnan(candidate.worst_sfdr_db) || std::isnan(candidate.worst_snr_db);
      })) {
    text += Wrapped("", 2,
                    _("–: no figure: the rounding to B bits broke the quarter-wave symmetry, or "
                      "the table plays nothing"));
  }
  return text;
}

}  // namespace cli
