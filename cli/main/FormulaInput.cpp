// SPDX-License-Identifier: MIT
#include "FormulaInput.h"

#include "Messages.h"
#include "formats/AnsiCodePage.h"
#include "formats/Utf8.h"

namespace cli {
namespace {

// Without the UTF-8 byte-order mark that Windows' editors put before a
// file's text.
std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

// The formula as a file or a pipe holds it: without the line ends that a
// text editor or echo puts after its one line, nor the blanks before them.
std::string_view WithoutEnd(std::string_view text) {
  const std::size_t last = text.find_last_not_of("\r\n \t");
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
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
  if (argument != "-") {
    std::string_view formula = WithoutByteOrderMark(argument);
    // "$(cat file)" leaves a Windows file's CR at the end: the argument is
    // the file's line.
    if (formula.ends_with('\r') || formula.ends_with('\n')) formula = WithoutEnd(formula);
    return Checked(formats::Utf16FromUtf8(formula));
  }
  std::string input = read_input(kMaxFormulaInputBytes + 1);
  if (input.size() > kMaxFormulaInputBytes) {
    // The rest is never read: it may not end. Even without a line end, the
    // bytes read hold more characters than this.
    throw FormulaTooLong(TooLongMessage(Format(_("more than {0}"), kMaxFormulaCharacters + 1)));
  }
  return Checked(formats::Utf16FromUtf8(WithoutEnd(WithoutByteOrderMark(input))));
}

}  // namespace cli
