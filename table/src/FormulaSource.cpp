// SPDX-License-Identifier: MIT
#include "table/FormulaSource.h"

#include "formats/AnsiCodePage.h"

namespace table {

// Goes through the ANSI code page first, because the evaluator reads the formula as single bytes,
// not UTF-16.
FormulaText MakeFormulaText(std::u16string_view formula) {
  return mathfunc::MakeFormulaText(formats::ToAnsiCodePage(formula));
}

TextSource TextSource::Fixed(std::u16string text) {
  TextSource source;
  source.fixed_ = std::move(text);
  return source;
}

}  // namespace table
