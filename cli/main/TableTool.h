// SPDX-License-Identifier: MIT
#pragma once
// One table, made as the options say.

#include <optional>
#include <string>

#include "Options.h"
#include "table/WriteTable.h"

namespace cli {

// Makes the table of `formula` as `options` say and writes it through the one
// pipeline (table::WriteTable). When the evaluator refuses the formula nothing
// is written. A fault of the formula throws table::FloatError, a failing file
// or stream OutputFailure.
table::RequestOutcome WriteTable(const Options& options, const std::u16string& formula);

// The bytes that WriteTable writes, made in memory through the same pipeline;
// empty when the evaluator refuses the formula. Throws table::FloatError.
std::optional<std::string> TableBytes(const Options& options, const std::u16string& formula);

}  // namespace cli
