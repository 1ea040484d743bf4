// SPDX-License-Identifier: MIT
#include <bit>

#include "Played.h"
#include "PlayedDds.h"
#include "analysis/Interpolation.h"

namespace analysis {

// Analyses an interpolating synthesizer by expanding its table into all the values it plays and
// measuring those as a plain table. The settings are checked before any table is built, and the
// first refusal ends the call as its result.
InterpolatedResult AnalyseInterpolated(const Synthesizer& dds, std::span<const std::int32_t> table,
                                       int fraction_bits, const DdsAnalysisOptions& options) {
  if (std::optional<DdsRefusal> refusal = DdsRefusalFor(dds, table.size())) return *refusal;
  if (auto refusal = InterpolationRefusalFor(table.size(), fraction_bits, dds.accumulator_bits)) {
    return *refusal;
  }
  auto tables = InterpolationTablesOf(table);
  if (auto* refusal = std::get_if<InterpolationRefusal>(&tables)) return *refusal;
  // Refers into `tables`, which must outlive it.
  const InterpolationTables& whole = std::get<InterpolationTables>(tables);
  InterpolatedFigures figures;
  figures.difference_bits = whole.difference_bits;
  // Includes the table's own index bits, taken off again below: 14 played bits with 1024 entries
  // leave 14 - 10 = 4.
  figures.played_bits = PlayedBits(table.size(), fraction_bits, dds.accumulator_bits);
  // Played straight into doubles, the transform's input (PlayedTable's
  // values, each exact in a double).
  const std::vector<double> played = Played<double>(
      whole.table, whole.differences, figures.played_bits - std::countr_zero(table.size()));
  figures.dds = AnalysePlayed(dds, played, options);
  return figures;
}

}  // namespace analysis
