// SPDX-License-Identifier: MIT
#pragma once
// The refusals that the option table's relations give, derived from its
// columns alone: which options an option needs, which it excludes, which go
// together, which formats it needs, which need the table analysis.

#include <map>
#include <string_view>

#include "OptionTable.h"
#include "formats/Registry.h"

namespace cli {

// The options given, each with its value ("" for one that takes none).
using GivenOptions = std::map<const OptionRow*, std::string_view>;

// Throws UsageError for the first relation that the options given break.
// Rows are weighed from the last to the first, as an option needs those
// before it: "--step needs --clock and --accumulator" is said before what
// --accumulator lacks.
void CheckRelations(const GivenOptions& given, const formats::FormatEntry& format);

// The first option given that only a build with the table analysis has;
// nullptr for none.
const OptionRow* FirstNeedingAnalysis(const GivenOptions& given);

}  // namespace cli
