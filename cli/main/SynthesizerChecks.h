// SPDX-License-Identifier: MIT
#pragma once
// The synthesizer's options checked together, once every option is known:
// which go with which, the step from a frequency, and the period that a
// table of another length than a power of two can be analysed over.

#include "Options.h"

namespace cli {

// Sets given.options.report.dds when a synthesizer option is given. Throws
// UsageError naming the option that is wrong or lacks its partner.
void CheckSynthesizer(Given& given);

// --quarter against the table's length. Throws UsageError.
void CheckQuarter(const Given& given);

}  // namespace cli
