// SPDX-License-Identifier: MIT
#pragma once
// The formula of the command line or of standard input, as the window's box
// would hold it, refused when it is longer than the evaluator takes: a build
// script must not get a table of some other formula than the one it wrote.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "table/FormulaSource.h"

namespace cli {

// Characters that the evaluator takes.
inline constexpr std::size_t kMaxFormulaCharacters = table::kMaxFormulaCharacters;

// Standard input is read up to this many bytes and one more: enough for a
// byte-order mark, 255 characters of four UTF-8 bytes each, one character
// more to tell that the formula is too long, and a final CR LF. A longer
// input is too long whatever it holds, and an endless one ends the read there.
inline constexpr std::size_t kMaxFormulaInputBytes = 3 + (kMaxFormulaCharacters + 1) * 4 + 2;

// A formula longer than kMaxFormulaCharacters; what() is the message in the
// run's language.
class FormulaTooLong : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A formula of more than one line, which no formula is; what() says where.
class FormulaOfLines : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads at most `limit` bytes of standard input (ReadStandardInput), or of
// something that stands in for it.
using InputReader = std::function<std::string(std::size_t limit)>;

// `argument` as given, or for "-" standard input, as UTF-16, without a
// UTF-8 byte-order mark at its start. Standard input, and an argument that
// ends in a line end (as "$(cat file)" leaves a Windows file), are taken as
// a file holds a formula: without the line ends and blanks at its end (a
// file's last line end, an editor's empty lines). Throws FormulaTooLong,
// FormulaOfLines for a line break that is left, or table::IoFailure when
// standard input fails.
std::u16string FormulaOf(std::string_view argument, const InputReader& read_input);

// The characters that the window's cut and the evaluator count: a surrogate
// pair is one.
std::size_t FormulaCharacters(std::u16string_view formula);

}  // namespace cli
