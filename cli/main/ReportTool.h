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

namespace cli {

// `values` are the table's N entries of `bits` bits, `formula` the formula's
// unrounded value at each entry's X. The plot and the WAV file are replaced
// safely; the figures go to standard output, or to standard error when the
// table itself went to standard output. Throws OutputFailure.
void WriteReports(const ReportOptions& options, int bits, bool is_signed,
                  std::span<const std::int32_t> values, std::span<const long double> formula,
                  std::u16string_view title, bool table_on_standard_output);

}  // namespace cli
