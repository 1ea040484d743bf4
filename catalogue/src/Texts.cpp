// SPDX-License-Identifier: MIT
#include "catalogue/Texts.h"

#include <charconv>
#include <cmath>

#include "catalogue/Catalogue.h"

namespace catalogue {
namespace {

// `digits` as C++ writes a number ("-1234.5") in the language's writing.
std::string InLanguage(std::string_view digits) {
  const std::string separator = DecimalSeparator();
  std::string text;
  for (const char c : digits) {
    if (c == '.') {
      text += separator;
    } else if (c == '-') {
      text += "−";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

std::string Quoted(std::string_view text) {
  return fmt::format("'{}'", text);
}

std::string Listed(const std::vector<std::string_view>& words) {
  if (words.size() < 2) return words.empty() ? std::string() : std::string(words.back());
  const std::vector<std::string_view> first(words.begin(), words.end() - 1);
  return Format(_("{0} or {1}"), fmt::join(first, ", "), words.back());
}

std::string DecimalSeparator() {
  // TRANSLATORS: the decimal separator of every number shown: "3.14".
  return _(".");
}

std::string RoundedDecimal(double value, int decimals) {
  if (std::isnan(value)) return "–";
  if (std::isinf(value)) return value > 0 ? "∞" : "−∞";
  return InLanguage(fmt::format("{:.{}f}", value, decimals));
}

std::string Decimal(double value) {
  if (!std::isfinite(value)) return RoundedDecimal(value, 0);
  // fmt writes the shortest form with an exponent for large and small
  // values (5e+20); the fixed form of to_chars has none.
  char digits[400];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr;
  return InLanguage(std::string_view(digits, end));
}

}  // namespace catalogue
