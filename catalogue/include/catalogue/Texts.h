// SPDX-License-Identifier: MIT
#pragma once
// Texts filled in for the run's language: the arguments put where the
// catalogue's text says, values quoted, words listed, numbers written with
// the language's decimal separator.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// `text`, a catalogue's text in the run's language, with {0}, {1}, ...
// replaced by the arguments as fmt writes them, so that a translation may
// put them in another order. A text whose braces are no such places throws
// fmt::format_error; the catalogues' test keeps every translation to the
// places of its English text.
template <typename... Arguments>
std::string Format(std::string_view text, const Arguments&... arguments) {
  return fmt::format(fmt::runtime(text), arguments...);
}

// A value as a message shows it: 'value'.
std::string Quoted(std::string_view text);

// "a, b or c" in the run's language.
std::string Listed(const std::vector<std::string_view>& words);

// The language's decimal separator: "," in German, "." in English.
std::string DecimalSeparator();

// `value` rounded to `decimals` places (ties to even, as the double is
// exact), with the language's decimal separator and "−" (U+2212) for minus;
// "∞" and "−∞" for infinities, "–" for an undefined figure (NaN).
std::string RoundedDecimal(double value, int decimals);

// The shortest decimal that reads back as the same double, without exponent,
// with the language's decimal separator and "−" for minus: 50000000, 12,5.
std::string Decimal(double value);

}  // namespace catalogue
