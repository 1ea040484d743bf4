// SPDX-License-Identifier: MIT
#pragma once
// One table, made as the options say.

#include "Options.h"

namespace cli {

// Makes the table of `options` and writes it. False when the evaluator
// refuses the formula; then nothing is written. A fault of the formula throws
// table::FloatError, a failing file or stream table::IoFailure.
bool WriteTable(const Options& options);

}  // namespace cli
