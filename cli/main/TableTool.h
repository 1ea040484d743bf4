// SPDX-License-Identifier: MIT
#pragma once
// One table, made as the options say.

#include <optional>
#include <stdexcept>
#include <string>

#include "LimitedValues.h"
#include "Options.h"
#include "ReportTool.h"
#include "table/WriteTable.h"

namespace cli {

// A table that cannot be what the options ask: no table reaches the --sfdr
// target, or the table lacks the symmetry that --quarter needs. Nothing is
// written; what() says why, in the run's language.
class TableRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Makes the table of `formula` as `options` say and writes it through the one
// pipeline (table::WriteTable); a table designed or written as a quarter is
// held whole first (table::WriteHeldTable). The table and what the report
// options ask for (the picture, the sound, the figures) are the run's
// outputs (RunOutputs), put in place together or not at all. When the
// evaluator refuses the formula nothing is written. A fault of the formula
// throws table::FloatError, a failing file or stream OutputFailure, a table
// that cannot be what is asked TableRefused; none of them leaves anything.
// `limited`, when given, takes every sample of the table written.
table::RequestOutcome WriteTable(const Options& options, const std::u16string& formula,
                                 LimitedValues* limited = nullptr);

// The bytes that WriteTable writes, made in memory through the same pipeline;
// empty when the evaluator refuses the formula. With `reports`, what the
// report options ask for goes there; without, there are no reports and no
// design (whose search samples the formula at every size). Throws
// table::FloatError and TableRefused.
std::optional<std::string> TableBytes(const Options& options, const std::u16string& formula,
                                      ReportSink* reports = nullptr);

}  // namespace cli
