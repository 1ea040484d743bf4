// SPDX-License-Identifier: MIT
#pragma once
// A table held whole before any of it is written: one designed for an SFDR
// target, whose search samples the formula at every size it weighs, one
// written as a quarter, whose symmetry is checked over the whole table, and
// one with its difference table, whose last word needs the first value. Both
// are sampled (table::SampledTable) and written (table::WriteHeldTable) by
// the pipeline's own levels. A table that cannot be either leaves nothing
// behind.

#include <string>

#include "LimitedValues.h"
#include "Options.h"
#include "table/TableOutput.h"
#include "table/WriteTable.h"

namespace cli {

class ReportSink;

// Whether `options` ask for a table that is held whole.
bool IsHeld(const Options& options);

// The table of `formula` as `options` say, to `output`, and with
// --interpolate its difference table to `differences` (none: not written);
// then, with `reports`, what it is worth and how it came about, to the sink
// there (ReportTool.h), which is prepared as soon as the formula is
// accepted, before the design's search. `limited`, when given, takes every
// sample of the full table. Throws as WriteTable (TableTool.h) does.
table::RequestOutcome WriteHeldTable(const Options& options, const std::u16string& formula,
                                     table::TableOutput& output, table::TableOutput* differences,
                                     ReportSink* reports, LimitedValues* limited = nullptr);

}  // namespace cli
