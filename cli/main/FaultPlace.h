// SPDX-License-Identifier: MIT
#pragma once
// Where a formula went wrong, as the lines that follow the window's message
// on the command line: the window's boxes have no room for them, a terminal
// has.

#include <string>
#include <string_view>

#include "table/FloatError.h"

namespace cli {

// For a formula that the evaluator refused: what is wrong (an unknown name,
// a missing ")", an operator without its operand, a stray character, ...),
// then where its compiler stopped, with the text around that place and a
// caret under it, each line but the caret's starting with `prefix`; "" when
// the compiler takes the formula after all.
std::string RefusalPlace(std::u16string_view formula, std::string_view prefix);

// "at X = 3.1415926535897931, sample 128" (German: "bei X = 3,14…, Stichprobe
// 128"): X as ShownX writes it.
std::string SamplePlace(const table::FaultySample& sample);

// X with the decimal separator of the run's language and the 17 significant
// digits that tell it from every other double.
std::string ShownX(double x);

}  // namespace cli
