// SPDX-License-Identifier: MIT
// The interpolating synthesizer's parts of the JSON report: its tables, and
// its design with every candidate weighed.
#include <bit>
#include <string_view>
#include <vector>

#include "ReportPieces.h"
#include "analysis/Interpolation.h"

namespace analysis {
namespace {

// A count of bits.
std::string Bits(int value) {
  return Whole(static_cast<std::int64_t>(value));
}

std::string_view WeighingKey(Weighing weighing) {
  switch (weighing) {
    case Weighing::kExact:
      return "\"exact\"";
    case Weighing::kTableBound:
      return "\"table_bound\"";
    case Weighing::kFractionBound:
      return "\"fraction_bound\"";
    case Weighing::kTruncationBound:
      return "\"truncation_bound\"";
    case Weighing::kNoTable:
      return "\"no_table\"";
    case Weighing::kDifferenceTooWide:
      return "\"difference_too_wide\"";
    case Weighing::kPlayedTooLarge:
      break;
  }
  return "\"played_too_large\"";
}

}  // namespace

void AddInterpolationJson(JsonObject& report, const InterpolationReport& interpolation) {
  JsonObject object;
  object.Add("fraction_bits", Bits(interpolation.fraction_bits));
  object.Add("difference_bits", Bits(interpolation.difference_bits));
  object.Add("difference_samples",
             Whole(std::uint64_t{interpolation.quarter ? interpolation.samples / 4
                                                       : interpolation.samples}));
  object.Add("played_samples", Whole(std::uint64_t{1} << interpolation.played_bits));
  object.Add("rom_bits",
             Whole(InterpolationRomBits(interpolation.samples, interpolation.bits,
                                        interpolation.difference_bits, interpolation.quarter)));
  object.Add("quarter", interpolation.quarter ? "true" : "false");
  report.Add("interpolation", object.Close());
}

void AddInterpolatedDesignJson(JsonObject& report, const InterpolatedDesignReport& design) {
  JsonObject object;
  object.Add("target_sfdr_db", design.target_sfdr_db);
  object.Add("accumulator_bits", Bits(design.accumulator_bits));
  object.Add("formula_bits", Bits(design.formula_bits));
  const std::vector<InterpolatedCandidate>& weighed = design.design.weighed;
  const InterpolatedCandidate* chosen =
      design.design.chosen ? &weighed[*design.design.chosen] : nullptr;
  object.Add("samples", chosen ? Whole(std::uint64_t{chosen->samples}) : "null");
  object.Add("bits", chosen ? Bits(chosen->bits) : "null");
  object.Add("rom_bits", chosen ? Whole(chosen->rom_bits) : "null");
  object.Add("interpolation_bits", chosen ? Bits(chosen->fraction_bits) : "null");
  JsonList candidates;
  for (const InterpolatedCandidate& candidate : weighed) {
    JsonObject row;
    row.Add("samples", Whole(std::uint64_t{candidate.samples}));
    row.Add("bits", Bits(candidate.bits));
    row.Add("fraction_bits", Bits(candidate.fraction_bits));
    row.Add("last_fraction_bits", Bits(candidate.last_fraction_bits));
    row.Add("difference_bits", Bits(candidate.difference_bits));
    row.Add("rom_bits", Whole(candidate.rom_bits));
    row.Add("weighing", WeighingKey(candidate.weighing));
    row.Add("worst_sfdr_db", candidate.worst_sfdr_db);
    row.Add("worst_sfdr_step", Whole(candidate.worst_sfdr_step));
    row.Add("worst_snr_db",
            candidate.worst_snr_db ? JsonNumber(*candidate.worst_snr_db) : std::string("null"));
    row.Add("meets", candidate.meets ? "true" : "false");
    candidates.Add(row.Close());
  }
  object.Add("candidates", candidates.Close());
  report.Add("design", object.Close());
}

}  // namespace analysis
