// SPDX-License-Identifier: MIT
#include "FaultPlace.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "Messages.h"
#include "formats/AnsiCodePage.h"
#include "formats/Utf8.h"
#include "mathfunc/SyntaxError.h"

namespace cli {
namespace {

// Characters shown on each side of the place; a longer text is cut with "…".
constexpr std::size_t kContext = 30;

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The formula's characters as the evaluator counts them (a surrogate pair is
// one), each as it is shown in one column: a control character, a line break
// above all, as its Unicode picture, so that the caret line stays in place.
std::vector<std::string> ShownCharacters(std::u16string_view formula) {
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < formula.size(); ++i) {
    std::size_t units = 1;
    if (IsHighSurrogate(formula[i]) && i + 1 < formula.size() && IsLowSurrogate(formula[i + 1])) {
      units = 2;
    }
    std::u16string character(formula.substr(i, units));
    if (character[0] < 0x20) character[0] = static_cast<char16_t>(0x2400 + character[0]);
    if (character[0] == 0x7F) character[0] = 0x2421;
    shown.push_back(formats::Utf8FromUtf16(character));
    i += units - 1;
  }
  return shown;
}

// What is wrong, in the run's language; `shown` holds what stands there.
std::string WhatIsWrong(mathfunc::SyntaxFault fault, const std::string& shown) {
  switch (fault) {
    case mathfunc::SyntaxFault::kEmpty:
      return _("the formula is empty");
    case mathfunc::SyntaxFault::kUnknownName:
      return Format(_("unknown name {0}"), Quoted(shown));
    case mathfunc::SyntaxFault::kStrayCharacter:
      return Format(_("a character that no formula holds: {0}"), Quoted(shown));
    case mathfunc::SyntaxFault::kMalformedNumber:
      return _("a number that breaks off");
    case mathfunc::SyntaxFault::kMissingOperand:
      return _("an operator without its operand: a value is missing here");
    case mathfunc::SyntaxFault::kMissingOperator:
      return _("an operator is missing before this");
    case mathfunc::SyntaxFault::kMissingClose:
      return _("a \")\" is missing");
    case mathfunc::SyntaxFault::kUnopenedClose:
      return _("a \")\" without its \"(\"");
    case mathfunc::SyntaxFault::kMissingArgument:
      return _("a function needs its argument in brackets");
    case mathfunc::SyntaxFault::kTooDeep:
      break;
  }
  return _("nested too deeply");
}

}  // namespace

std::string RefusalPlace(std::u16string_view formula, std::string_view prefix) {
  const std::optional<mathfunc::SyntaxError> error =
      mathfunc::FindSyntaxError(formats::ToAnsiCodePage(formula));
  if (!error) return "";
  const std::vector<std::string> shown = ShownCharacters(formula);
  const std::size_t at = error->offset;
  std::string what;
  for (std::size_t i = at; i < std::min(shown.size(), at + error->length); ++i) what += shown[i];
  const std::size_t begin = at > kContext ? at - kContext : 0;
  const std::size_t end = std::min(shown.size(), at + kContext + 1);

  std::string head(prefix);
  head += at < shown.size() ? Format(_("at character {0}"), at + 1) : _("at the end");
  head += ": \"";
  std::string line = head;
  std::size_t caret_column = formats::Utf8Columns(head);
  if (begin > 0) {
    line += "\u2026";
    ++caret_column;
  }
  for (std::size_t i = begin; i < end; ++i) {
    if (i < at) ++caret_column;
    line += shown[i];
  }
  if (end < shown.size()) line += "\u2026";
  line += "\"\n";
  return std::string(prefix) + WhatIsWrong(error->fault, what) + "\n" + line +
         std::string(caret_column, ' ') + "^\n";
}

std::string ShownX(double x) {
  std::string shown = fmt::format("{:.17g}", x);
  const std::size_t point = shown.find('.');
  if (point != std::string::npos) shown.replace(point, 1, DecimalSeparator());
  return shown;
}

std::string SamplePlace(const table::FaultySample& sample) {
  // X is a Real6 (40 significant bits), exact in a double.
  return Format(_("at X = {0}, sample {1}"), ShownX(static_cast<double>(sample.x)), sample.index);
}

}  // namespace cli
