#pragma once
// The pieces of one sample: the formula text handed to the evaluator, the
// sample positions, the evaluation with its floating-point checks and the
// value-to-byte rule.

#include <cstdint>
#include <string_view>

#include "MathFuncText.h"
#include "table/Evaluator.h"
#include "table/Real6.h"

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

}  // namespace table
