// SPDX-License-Identifier: MIT
#pragma once
// One table, made as the options say.

#include "Options.h"
#include "table/TableRequest.h"

namespace cli {

// Makes the table of `options` and writes it through the one pipeline
// (table::WriteTable). When the evaluator refuses the formula nothing is
// written. A fault of the formula throws table::FloatError, a failing file
// or stream table::IoFailure.
table::RequestOutcome WriteTable(const Options& options);

}  // namespace cli
