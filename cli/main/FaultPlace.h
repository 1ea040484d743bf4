// SPDX-License-Identifier: MIT
#pragma once
// Where a formula went wrong, as the lines that follow the window's message
// on the command line: the window's boxes have no room for them, a terminal
// has.

#include <string>
#include <string_view>

#include "table/FloatError.h"

namespace cli {

// For a formula that the evaluator refused: where its compiler stopped, with
// the text around that place and a caret under it, each line starting with
// `prefix`; "" when the compiler takes the formula after all.
std::string RefusalPlace(std::u16string_view formula, std::string_view prefix);

// "bei X = 3,1415926535897931, Stichprobe 128": X with a decimal comma and
// the 17 significant digits that tell it from every other double.
std::string SamplePlace(const table::FaultySample& sample);

}  // namespace cli
