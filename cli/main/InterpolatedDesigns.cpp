// SPDX-License-Identifier: MIT
#include "InterpolatedDesigns.h"

#include <cmath>
#include <string>

#include "Messages.h"
#include "TableTool.h"
#include "analysis/InterpolatedDesign.h"
#include "formats/TableFormat.h"

namespace cli {
namespace {

// Searches for an interpolating synthesizer that meets the SFDR target and puts the outcome into
// words. DesignInterpolatedTable and InterpolatedDesignHint both build their request with
// RequestOf and run the same search. The first uses the F of the options, fills the report and
// throws when the best candidate falls short; the second leaves F open and returns only text. Both
// need the synthesizer options and their target to be set.
std::string Decibels(double value) {
  return Decimal(std::round(value * 100) / 100);
}

analysis::InterpolatedDesignRequest RequestOf(const Options& options,
                                              std::optional<int> fraction_bits) {
  const SynthesizerOptions& dds = *options.report.dds;
  analysis::InterpolatedDesignRequest request;
  request.target_sfdr_db = *dds.sfdr_target_db;
  request.accumulator_bits = dds.accumulator_bits;
  // An empty value leaves F to the search.
  request.fraction_bits = fraction_bits;
  request.quarter = options.quarter;
  if (options.quarter) request.smallest_samples = analysis::kFewestQuarterSamples;
  return request;
}

// "1024 entries of 18 bits, F = 9, 29696 ROM bits in all".
std::string CandidateText(const analysis::InterpolatedCandidate& candidate) {
  // The ROM total exceeds entries times bits: in the example 1024 * 18 is 18432, and the remaining
  // 11264 bits come to 11 more for each entry.
  return Format(_("{0} entries of {1} bits, F = {2}, {3} ROM bits in all"),
                std::to_string(candidate.samples), std::to_string(candidate.bits),
                std::to_string(candidate.fraction_bits), std::to_string(candidate.rom_bits));
}

// Dereferences `design.best`, so it may be called only when some candidate had a figure.
std::string NoneMeetsMessage(const Options& options, const analysis::InterpolatedDesign& design) {
  const SynthesizerOptions& dds = *options.report.dds;
  const std::optional<int> fixed = options.interpolation->fraction_bits;
  const std::string fraction_bits =
      fixed ? std::to_string(*fixed)
            : Format(_("{0} to {1}"), std::to_string(analysis::kFewestFractionBits),
                     std::to_string(analysis::kMostFractionBits));
  return Format(
      _("{0}: no interpolating synthesizer of up to {1} entries of up to {2} bits with F = "
        "{3} keeps the SFDR of every step of a {4}-bit accumulator at {5} dB or more; the "
        "best reached {6} dB, with {7}"),
      "--sfdr", std::to_string(analysis::kMostDesignSamples), std::to_string(formats::kMostBits),
      fraction_bits, std::to_string(dds.accumulator_bits), Decibels(*dds.sfdr_target_db),
      Decibels(design.weighed[*design.best].worst_sfdr_db),
      CandidateText(design.weighed[*design.best]));
}

}  // namespace

std::optional<analysis::InterpolatedCandidate> DesignInterpolatedTable(
    const Options& options, const analysis::TableMaker& make,
    const std::function<void(double done)>& progress, analysis::InterpolatedDesignReport& report) {
  const SynthesizerOptions& dds = *options.report.dds;
  report.target_sfdr_db = *dds.sfdr_target_db;
  report.accumulator_bits = dds.accumulator_bits;
  report.formula_bits = options.shape.bits;
  report.design = analysis::DesignInterpolated(
      RequestOf(options, options.interpolation->fraction_bits), make, progress);
  const analysis::InterpolatedDesign& design = report.design;
  // The order matters: a chosen candidate met the target, while a best one alone only came
  // closest.
  if (design.chosen) return design.weighed[*design.chosen];
  if (design.best) throw TableRefused(NoneMeetsMessage(options, design));
  // No figure at all is left to the caller, which knows whether broken symmetry was the cause.
  return std::nullopt;
}

std::string InterpolatedDesignHint(const Options& options, const analysis::TableMaker& make,
                                   const std::function<void(double done)>& progress) {
  // Passes no F instead of reading options.interpolation, which is empty for a plain design.
  const analysis::InterpolatedDesign design =
      analysis::DesignInterpolated(RequestOf(options, std::nullopt), make, progress);
  // The caller appends the result as it is, so no design must give an empty string.
  if (!design.chosen) return "";
  return Format(_("; a synthesizer that interpolates reaches it, with {0}: add {1}"),
                CandidateText(design.weighed[*design.chosen]), "--interpolate auto");
}

}  // namespace cli
