// SPDX-License-Identifier: MIT
// The interpolating synthesizer's parts of the report's text: its tables,
// and its design with the candidates weighed in a table of columns.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DesignLayout.h"
#include "Messages.h"
#include "ReportLines.h"
#include "ReportText.h"
#include "analysis/Interpolation.h"

namespace cli {
namespace {

using analysis::InterpolatedCandidate;
using analysis::Weighing;

// A bound rules a candidate out without its exact analysis: its worst step
// is at most the figure shown.
bool IsBound(const InterpolatedCandidate& candidate) {
  return candidate.weighing == Weighing::kTableBound ||
         candidate.weighing == Weighing::kFractionBound ||
         candidate.weighing == Weighing::kTruncationBound;
}

// Whether the candidate has a figure at all (a table that could be had,
// played within the limit, not silent).
bool HasFigure(const InterpolatedCandidate& candidate) {
  return (candidate.weighing == Weighing::kExact || IsBound(candidate)) &&
         !std::isnan(candidate.worst_sfdr_db);
}

// A silent table's figure is undefined ("– dB"), as a plain design's; a
// candidate that could not be had has none.
std::string SfdrCell(const InterpolatedCandidate& candidate) {
  if (candidate.weighing != Weighing::kExact && !IsBound(candidate)) return "–";
  return (IsBound(candidate) ? "≤ " : "") + Decibels(candidate.worst_sfdr_db);
}

// F, or the fraction bits that one figure covers: "9", "3–16".
std::string FractionCell(const InterpolatedCandidate& candidate) {
  if (candidate.last_fraction_bits <= candidate.fraction_bits) {
    return fmt::to_string(candidate.fraction_bits);
  }
  return fmt::format("{}–{}", candidate.fraction_bits, candidate.last_fraction_bits);
}

std::vector<CandidateColumn<InterpolatedCandidate>> Columns() {
  return {
      {"N", [](const InterpolatedCandidate& c) { return fmt::to_string(c.samples); }},
      {"B", [](const InterpolatedCandidate& c) { return fmt::to_string(c.bits); }},
      {"F", FractionCell},
      {_("D bits"),
       [](const InterpolatedCandidate& c) {
         return c.weighing == Weighing::kNoTable ? "–" : fmt::to_string(c.difference_bits);
       }},
      {_("ROM bits"),
       [](const InterpolatedCandidate& c) {
         return c.weighing == Weighing::kNoTable ? "–" : fmt::to_string(c.rom_bits);
       }},
      {"SFDR", SfdrCell},
      {"SNR",
       [](const InterpolatedCandidate& c) {
         return c.worst_snr_db ? Decibels(*c.worst_snr_db) : std::string("–");
       }},
  };
}

// Hundredths of a dB, as the table shows a figure; an exact figure before a
// bound that shows the same.
double Rank(const InterpolatedCandidate& candidate) {
  if (!HasFigure(candidate)) return -INFINITY;
  return std::round(candidate.worst_sfdr_db * 100) * 2 + (IsBound(candidate) ? 0 : 1);
}

// Of each N weighed, in the order of N, the chosen candidate where it has
// that N, or else the one of the highest figure (the first weighed, that is
// the fewest ROM bits, of those that show the same).
std::vector<InterpolatedCandidate> BestOfEachN(const analysis::InterpolatedDesign& design) {
  std::vector<InterpolatedCandidate> best;
  for (std::size_t i = 0; i < design.weighed.size(); ++i) {
    const InterpolatedCandidate& candidate = design.weighed[i];
    auto same = std::find_if(best.begin(), best.end(), [&](const InterpolatedCandidate& shown) {
      return shown.samples == candidate.samples;
    });
    if (same == best.end()) {
      best.push_back(candidate);
    } else if (design.chosen == i ||
               (!(design.chosen && design.weighed[*design.chosen].samples == candidate.samples) &&
                Rank(candidate) > Rank(*same))) {
      *same = candidate;
    }
  }
  std::stable_sort(best.begin(), best.end(),
                   [](const InterpolatedCandidate& a, const InterpolatedCandidate& b) {
                     return a.samples < b.samples;
                   });
  return best;
}

}  // namespace

std::string InterpolationText(const analysis::InterpolationReport& interpolation) {
  const std::size_t words =
      interpolation.quarter ? interpolation.samples / 4 : interpolation.samples;
  std::string text = _("Interpolation") + "\n";
  text += Line(_("Fraction bits F"), fmt::to_string(interpolation.fraction_bits));
  text += Line(_("Difference table"),
               Format(_("{0} words of {1} bits, signed"), words, interpolation.difference_bits));
  text += Line(_("Played table"),
               Format(_("{0} entries"), std::uint64_t{1} << interpolation.played_bits));
  const std::uint64_t rom_bits =
      analysis::InterpolationRomBits(interpolation.samples, interpolation.bits,
                                     interpolation.difference_bits, interpolation.quarter);
  text += Line(_("ROM bits in all"), interpolation.quarter
                                         ? Format(_("{0} (the quarters of both tables)"), rom_bits)
                                         : fmt::to_string(rom_bits));
  return text;
}

std::string InterpolatedDesignText(const analysis::InterpolatedDesignReport& design,
                                   bool all_candidates) {
  std::string text =
      DesignHead(design.target_sfdr_db, design.accumulator_bits, design.formula_bits);
  const std::vector<InterpolatedCandidate>& weighed = design.design.weighed;
  if (design.design.chosen) {
    const InterpolatedCandidate& chosen = weighed[*design.design.chosen];
    text += Line(_("Chosen"), Format(_("{0} samples of {1} bits, F = {2}, differences of {3} bits "
                                       "({4} ROM bits in all)"),
                                     chosen.samples, chosen.bits, chosen.fraction_bits,
                                     chosen.difference_bits, chosen.rom_bits));
  }
  const std::vector<InterpolatedCandidate> shown =
      all_candidates ? weighed : BestOfEachN(design.design);
  text += CandidatesHeading(all_candidates);
  text += CandidatesTable(Columns(), shown);
  const bool bound = std::any_of(shown.begin(), shown.end(), IsBound);
  const bool undefined = !std::all_of(shown.begin(), shown.end(), HasFigure);
  if (bound) {
    text += Wrapped("", 2,
                    _("≤: at most this, the figure of one step, which ruled the candidate out "
                      "without the exact analysis of every step"));
  }
  if (undefined) {
    text += Wrapped("", 2,
                    Format(_("–: no figure: the rounding to B bits broke the quarter-wave "
                             "symmetry, a difference needs more than {0} bits, the played table "
                             "would exceed 2^{1} entries, or the table plays nothing"),
                           analysis::kWidestDifference, analysis::kMostPlayedBits));
  }
  return text;
}

}  // namespace cli
