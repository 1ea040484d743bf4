// SPDX-License-Identifier: MIT
#include "FormulaInput.h"

#include "formats/AnsiCodePage.h"
#include "formats/Utf8.h"

namespace cli {
namespace {

// The formula as a file or a pipe holds it: without the line end that a text
// editor or echo puts after its one line.
std::string WithoutFinalLineEnd(std::string input) {
  if (input.ends_with("\r\n")) {
    input.resize(input.size() - 2);
  } else if (input.ends_with('\n')) {
    input.pop_back();
  }
  return input;
}

std::string TooLongMessage(std::string_view how_many) {
  return "Formel zu lang: " + std::string(how_many) + " Zeichen, h\u00F6chstens " +
         std::to_string(kMaxFormulaCharacters);
}

}  // namespace

std::size_t FormulaCharacters(std::u16string_view formula) {
  return formats::ToAnsiCodePage(formula).size();
}

std::u16string FormulaOf(std::string_view argument, const InputReader& read_input) {
  if (argument != "-") {
    std::u16string formula = formats::Utf16FromUtf8(argument);
    const std::size_t length = FormulaCharacters(formula);
    if (length > kMaxFormulaCharacters)
      throw FormulaTooLong(TooLongMessage(std::to_string(length)));
    return formula;
  }
  std::string input = read_input(kMaxFormulaInputBytes + 1);
  if (input.size() > kMaxFormulaInputBytes) {
    // The rest is never read: it may not end. Even without a line end, the
    // bytes read hold more characters than this.
    throw FormulaTooLong(TooLongMessage("mehr als " + std::to_string(kMaxFormulaCharacters + 1)));
  }
  std::u16string formula = formats::Utf16FromUtf8(WithoutFinalLineEnd(std::move(input)));
  const std::size_t length = FormulaCharacters(formula);
  if (length > kMaxFormulaCharacters) throw FormulaTooLong(TooLongMessage(std::to_string(length)));
  return formula;
}

}  // namespace cli
