// SPDX-License-Identifier: MIT
// The design's part of the JSON report: the target, the rule for B bits,
// every candidate weighed and the one chosen.
#include <vector>

#include "Json.h"

namespace analysis {

void AddDesignJson(JsonObject& report, const DesignReport& design) {
  JsonObject object;
  object.Add("target_sfdr_db", design.target_sfdr_db);
  object.AddWhole("accumulator_bits", design.accumulator_bits);
  object.AddWhole("formula_bits", design.formula_bits);
  const std::vector<DesignCandidate>& weighed = design.design.weighed;
  const DesignCandidate* chosen = design.design.chosen ? &weighed[*design.design.chosen] : nullptr;
  object.Add("samples", chosen ? fmt::to_string(chosen->samples) : "null");
  object.Add("bits", chosen ? fmt::to_string(chosen->bits) : "null");
  object.Add("rom_bits", chosen ? fmt::to_string(chosen->rom_bits) : "null");
  // A plain table interpolates nothing; the key is there for programs that
  // read both kinds of design.
  object.Add("interpolation_bits", "null");
  JsonList candidates;
  for (const DesignCandidate& candidate : weighed) {
    JsonObject row;
    row.AddWhole("samples", candidate.samples);
    row.AddWhole("bits", candidate.bits);
    row.AddWhole("rom_bits", candidate.rom_bits);
    row.Add("worst_sfdr_db", candidate.worst_sfdr_db);
    row.AddWhole("worst_sfdr_step", candidate.worst_sfdr_step);
    row.Add("worst_snr_db", candidate.worst_snr_db);
    row.Add("meets", candidate.meets ? "true" : "false");
    candidates.Add(row.Close());
  }
  object.Add("candidates", candidates.Close());
  report.Add("design", object.Close());
}

}  // namespace analysis
