// SPDX-License-Identifier: MIT
#pragma once
// The exact analysis of a table already held as doubles: a played table
// of an interpolating synthesizer, whose copy to doubles would be fresh
// memory as large as itself.

#include <span>

#include "analysis/Dds.h"

namespace analysis {

// AnalyseDds of `played`, a power of two long, with settings that
// DdsRefusalFor accepts.
DdsFigures AnalysePlayed(const Synthesizer& dds, std::span<const double> played,
                         const DdsAnalysisOptions& options);

}  // namespace analysis
