// SPDX-License-Identifier: MIT
// The interpolating synthesizer's parts of the JSON report: its tables, and
// its design with every candidate weighed.
#include <bit>
#include <string_view>
#include <vector>

#include "Json.h"
#include "analysis/Interpolation.h"

namespace analysis {
namespace {

// Writes the "interpolation" and "design" members of the report. Each function fills a JsonObject
// of its own and adds its closed text to the caller's object as one member. The weighing keys
// carry their own quotes because JsonObject::Add pastes a value in as finished JSON text.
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
      // Leaves the switch for the return below it, so that every path returns a key.
      break;
  }
  return "\"played_too_large\"";
}

}  // namespace

void AddInterpolationJson(JsonObject& report, const InterpolationReport& interpolation) {
  JsonObject object;
  object.AddWhole("fraction_bits", interpolation.fraction_bits);
  object.AddWhole("difference_bits", interpolation.difference_bits);
  // A quarter wave stores differences for a quarter of the samples only: 1024 samples give 256.
  object.AddWhole("difference_samples",
                  interpolation.quarter ? interpolation.samples / 4 : interpolation.samples);
  // played_bits is an exponent, so 12 is written as 4096; the 64-bit one keeps larger shifts from
  // overflowing an int.
  object.AddWhole("played_samples", std::uint64_t{1} << interpolation.played_bits);
  object.AddWhole("rom_bits",
                  InterpolationRomBits(interpolation.samples, interpolation.bits,
                                       interpolation.difference_bits, interpolation.quarter));
  object.Add("quarter", interpolation.quarter ? "true" : "false");
  report.Add("interpolation", object.Close());
}

void AddInterpolatedDesignJson(JsonObject& report, const InterpolatedDesignReport& design) {
  JsonObject object;
  object.Add("target_sfdr_db", design.target_sfdr_db);
  object.AddWhole("accumulator_bits", design.accumulator_bits);
  object.AddWhole("formula_bits", design.formula_bits);
  const std::vector<InterpolatedCandidate>& weighed = design.design.weighed;
  // The choice is an index into the weighed list. Without one the pointer is null, and the four
  // members below are still written, as null, so the keys stay the same for a reader.
  const InterpolatedCandidate* chosen =
      design.design.chosen ? &weighed[*design.design.chosen] : nullptr;
  object.Add("samples", chosen ? fmt::to_string(chosen->samples) : "null");
  object.Add("bits", chosen ? fmt::to_string(chosen->bits) : "null");
  object.Add("rom_bits", chosen ? fmt::to_string(chosen->rom_bits) : "null");
  // The same figure that the candidate rows call "fraction_bits".
  object.Add("interpolation_bits", chosen ? fmt::to_string(chosen->fraction_bits) : "null");
  JsonList candidates;
  // Rows keep the order of the weighed list, with no mark on the chosen one. They are written even
  // when nothing was chosen, so the report still shows how each candidate fared.
  for (const InterpolatedCandidate& candidate : weighed) {
    JsonObject row;
    row.AddWhole("samples", candidate.samples);
    row.AddWhole("bits", candidate.bits);
    row.AddWhole("fraction_bits", candidate.fraction_bits);
    row.AddWhole("last_fraction_bits", candidate.last_fraction_bits);
    row.AddWhole("difference_bits", candidate.difference_bits);
    row.AddWhole("rom_bits", candidate.rom_bits);
    row.Add("weighing", WeighingKey(candidate.weighing));
    // Goes through JsonNumber, so an infinite ratio becomes the string "inf" and not a bare word
    // that JSON lacks.
    row.Add("worst_sfdr_db", candidate.worst_sfdr_db);
    row.AddWhole("worst_sfdr_step", candidate.worst_sfdr_step);
    // A missing ratio is written as null, which is also what JsonNumber gives for a NaN; the two
    // look alike in the report.
    row.Add("worst_snr_db",
            candidate.worst_snr_db ? JsonNumber(*candidate.worst_snr_db) : std::string("null"));
    row.Add("meets", candidate.meets ? "true" : "false");
    candidates.Add(row.Close());
  }
  object.Add("candidates", candidates.Close());
  report.Add("design", object.Close());
}

}  // namespace analysis
