// SPDX-License-Identifier: MIT
#pragma once
// The figures, picture and sound of a table that has been written, as the
// report options ask.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ReportOptions.h"

namespace analysis {
struct Report;
}

namespace cli {

class RunOutputs;

// `values` are the table's N entries of `bits` bits, `formula` the formula's
// unrounded value at each entry's X (in the table's own scale). `preface`,
// when given, holds how the table came about (a design, a quarter), which
// is printed before the figures even without --report. The plot and the
// WAV file go to the outputs added for "--plot" and "--wav" in `outputs`;
// the figures to one more, "--report", on standard output, or on standard
// error when the table itself goes to standard output. None of them is seen
// before `outputs` are committed. Their failures throw as RunOutputs' do.
void WriteReports(const ReportOptions& options, int bits, bool is_signed,
                  std::span<const std::int32_t> values, std::span<const long double> formula,
                  std::u16string_view title, RunOutputs& outputs, bool table_on_standard_output,
                  const analysis::Report* preface = nullptr);

}  // namespace cli
