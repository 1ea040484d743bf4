// SPDX-License-Identifier: MIT
#include "table/FormulaSource.h"

#include "formats/Windows1252.h"

namespace table {

FormulaText MakeFormulaText(std::u16string_view formula) {
  return mathfunc::MakeFormulaText(formats::ToWindows1252(formula));
}

TextSource TextSource::Fixed(std::u16string text) {
  TextSource source;
  source.fixed_ = std::move(text);
  return source;
}

}  // namespace table
