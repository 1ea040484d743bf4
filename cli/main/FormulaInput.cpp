// SPDX-License-Identifier: MIT
#include "FormulaInput.h"

#include "Messages.h"
#include "formats/AnsiCodePage.h"
#include "formats/Utf8.h"

namespace cli {
namespace {

// The formula as a file or a pipe holds it: without the line ends that a
// text editor or echo puts after its one line, nor blanks before them.
std::string WithoutEnd(std::string input) {
  const std::size_t last = input.find_last_not_of("\r\n \t");
  input.resize(last == std::string::npos ? 0 : last + 1);
  return input;
}

std::string TooLongMessage(std::string_view how_many) {
  return Format(_("Formula too long: {0} characters, at most {1}"), how_many,
                kMaxFormulaCharacters);
}

std::u16string Checked(std::u16string formula) {
  const std::size_t length = FormulaCharacters(formula);
  if (length > kMaxFormulaCharacters)
    throw FormulaTooLong(TooLongMessage(fmt::format("{}", length)));
  const std::size_t line_break = formula.find_first_of(u"\r\n");
  if (line_break != std::u16string::npos) {
    throw FormulaOfLines(Format(_("The formula has a line break after character {0}; a formula is "
                                  "one line"),
                                FormulaCharacters(formula.substr(0, line_break))));
  }
  return formula;
}

}  // namespace

std::size_t FormulaCharacters(std::u16string_view formula) {
  return formats::ToAnsiCodePage(formula).size();
}

std::u16string FormulaOf(std::string_view argument, const InputReader& read_input) {
  if (argument != "-") return Checked(formats::Utf16FromUtf8(argument));
  std::string input = read_input(kMaxFormulaInputBytes + 1);
  if (input.size() > kMaxFormulaInputBytes) {
    // The rest is never read: it may not end. Even without a line end, the
    // bytes read hold more characters than this.
    throw FormulaTooLong(TooLongMessage(Format(_("more than {0}"), kMaxFormulaCharacters + 1)));
  }
  return Checked(formats::Utf16FromUtf8(WithoutEnd(std::move(input))));
}

}  // namespace cli
