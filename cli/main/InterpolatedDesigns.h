// SPDX-License-Identifier: MIT
#pragma once
// An interpolating synthesizer designed from --sfdr with --interpolate
// (analysis/InterpolatedDesign.h), and what one would reach where a plain
// table reaches the target nowhere.

#include <functional>
#include <optional>
#include <string>

#include "Options.h"
#include "analysis/DdsDesign.h"
#include "analysis/Report.h"

namespace cli {

// Of every N (from 8 with --quarter), B of 1 to 24 and F (--interpolate's,
// or 1 to 16 for auto) whose synthesizer keeps every step of the
// accumulator at the target, the fewest ROM bits; how each was weighed in
// `report`. The chosen candidate, or none where no candidate has a figure
// (every table silent, or none that keeps its symmetry). Throws
// TableRefused where none meets the target, naming the best and its ROM.
std::optional<analysis::InterpolatedCandidate> DesignInterpolatedTable(
    const Options& options, const analysis::TableMaker& make,
    const std::function<void(double done)>& progress, analysis::InterpolatedDesignReport& report);

// For a plain design that no table met: the clause that tells how an
// interpolating synthesizer meets the target and how to ask for it, or ""
// where none does.
std::string InterpolatedDesignHint(const Options& options, const analysis::TableMaker& make,
                                   const std::function<void(double done)>& progress);

}  // namespace cli
