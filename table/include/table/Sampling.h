// SPDX-License-Identifier: MIT
#pragma once
// The pieces of one sample: the formula text handed to the evaluator, the
// sample positions, the evaluation with its floating-point checks and the
// value-to-byte rule.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "MathFuncText.h"
#include "table/Evaluator.h"
#include "table/Real6.h"
#include "table/TableFormat.h"

namespace table {

// One length byte, then at most 255 bytes in the ANSI code page (table/AnsiCodePage.h).
using mathfunc::FormulaText;

// The first 255 characters of `formel`; the rest is dropped without notice.
FormulaText MakeFormulaText(std::u16string_view formel);

// pi/128 narrowed: bytes 7B 21 A2 DA 0F 49, the window's step.
Real6 SampleStep();

// 2 pi / samples, computed in a long double and narrowed; pi/128 for 256.
Real6 SampleStep(std::size_t samples);

// X_(k+1) = narrow(X_k + step); the sum is exact in a long double.
Real6 NextSamplePosition(Real6 x);
Real6 NextSamplePosition(Real6 x, Real6 step);

// Clamped to shape.Lowest() .. shape.Highest(), then rounded to a whole
// number with ties to even.
std::int32_t SampleValue(Real6 y, const TableShape& shape);

// The window's value: clamped to 0..255 and rounded as above.
std::uint8_t SampleByte(Real6 y);

// Hands the first 255 characters of `formel` to Definiere, then asks Fehler:
// true when the evaluator can evaluate the formula.
bool AcceptsFormula(Evaluator& evaluator, std::u16string_view formel);

// A text read anew each time it is needed, as the window reads its box; or
// one text that cannot change, as a command line gives it, which the
// sampling then converts once instead of reading and comparing it at every
// sample.
class TextSource {
 public:
  template <typename Read>
  requires(!std::is_same_v<std::remove_cvref_t<Read>, TextSource> &&
           std::is_invocable_r_v<std::u16string, Read&>) TextSource(Read read)
      : read_(std::move(read)) {}  // implicit: a lambda is a source
  static TextSource Fixed(std::u16string text);

  std::u16string operator()() const { return fixed_ ? *fixed_ : read_(); }
  // The text, when it cannot change; null when it is read anew.
  const std::u16string* FixedText() const { return fixed_ ? &*fixed_ : nullptr; }

 private:
  TextSource() = default;
  std::function<std::u16string()> read_;
  std::optional<std::u16string> fixed_;
};

// The shape.samples samples of one period, X ascending from 0 by
// SampleStep(shape.samples). `formel` is asked for the text anew before every
// evaluation, unless it is fixed. `taken(run, first)` runs as soon as a run
// of samples is complete, run[i] being sample first + i: each sample alone
// for a text read anew, up to 256 at once for a fixed one. A FloatError ends
// the sampling at sample k, once the samples before it are taken; it leaves
// with its `sample` and `x` set.
void SampleTable(Evaluator& evaluator, const TextSource& formel, const TableShape& shape,
                 const std::function<void(std::span<const Sample> run, std::size_t first)>& taken);

}  // namespace table
