// SPDX-License-Identifier: MIT
#include <utility>

#include "analysis/Interpolation.h"

namespace analysis {

InterpolatedResult AnalyseInterpolated(const DdsSettings& dds, std::span<const std::int32_t> table,
                                       int fraction_bits, const DdsOptions& options) {
  if (std::optional<DdsRefusal> refusal = DdsRefusalFor(dds, table.size())) return *refusal;
  if (auto refusal = InterpolationRefusalFor(table.size(), fraction_bits, dds.accumulator_bits)) {
    return *refusal;
  }
  auto tables = InterpolationTablesOf(table);
  if (auto* refusal = std::get_if<InterpolationRefusal>(&tables)) return *refusal;
  const InterpolationTables& whole = std::get<InterpolationTables>(tables);
  InterpolatedFigures figures;
  figures.difference_bits = whole.difference_bits;
  figures.played_bits = PlayedBits(table.size(), fraction_bits, dds.accumulator_bits);
  {
    const std::vector<std::int32_t> played =
        std::get<std::vector<std::int32_t>>(PlayedTable(whole, fraction_bits, dds.accumulator_bits));
    // A played table is a power of two long, which AnalyseDds never refuses.
    figures.dds = std::get<DdsFigures>(AnalyseDds(dds, played, options));
  }
  return figures;
}

}  // namespace analysis
