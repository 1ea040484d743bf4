// SPDX-License-Identifier: MIT
#pragma once
// The pieces of one sample: the formula text handed to the evaluator, the
// sample positions, the evaluation with its floating-point checks and the
// value-to-byte rule.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "MathFuncText.h"
#include "table/Evaluator.h"
#include "table/Real6.h"
#include "table/Table.h"

namespace table {

// One length byte, then at most 255 Windows-1252 bytes.
using mathfunc::FormulaText;

// The first 255 characters of `formel`; the rest is dropped without notice.
FormulaText MakeFormulaText(std::u16string_view formel);

// pi/128 narrowed: bytes 7B 21 A2 DA 0F 49.
Real6 SampleStep();

// X_(k+1) = narrow(X_k + step); the sum is exact in a long double.
Real6 NextSamplePosition(Real6 x);

// F(x) through `evaluator`. A division-by-zero, invalid or overflow flag that
// the call leaves raised becomes the matching FloatError.
long double EvaluateAt(Evaluator& evaluator, const FormulaText& formel, Real6 x);

// Clamped to 0..255, then rounded to a whole number with ties to even.
std::uint8_t SampleByte(Real6 y);

// Hands the first 255 characters of `formel` to Definiere, then asks Fehler:
// true when the evaluator can evaluate the formula.
bool AcceptsFormula(Evaluator& evaluator, std::u16string_view formel);

// The 256 samples of one period into `tabelle`, X ascending from 0. `formel`
// is asked for the text anew before every evaluation, as the window reads its
// box each time. `stored(k)`, if given, runs as soon as entry k is in the
// table, so a caller can write the table out while it grows. A FloatError ends
// the sampling before entry k is written; the later entries keep their values.
void SampleTable(Evaluator& evaluator, const std::function<std::u16string()>& formel,
                 Table& tabelle, const std::function<void(std::size_t k)>& stored = {});

}  // namespace table
