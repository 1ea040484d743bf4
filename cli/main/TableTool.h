// SPDX-License-Identifier: MIT
#pragma once
// One table, made as the options say.

#include <optional>
#include <string>

#include "Options.h"

namespace cli {

// Makes the table of `formel` as `options` say and writes it. False when the
// evaluator refuses the formula; then nothing is written. A fault of the
// formula throws table::FloatError, a failing file or stream table::IoFailure.
bool WriteTable(const Options& options, const std::u16string& formel);

// The bytes that WriteTable writes, made in memory; empty when the evaluator
// refuses the formula. Throws table::FloatError.
std::optional<std::string> TableBytes(const Options& options, const std::u16string& formel);

}  // namespace cli
