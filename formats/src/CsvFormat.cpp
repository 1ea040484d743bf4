// SPDX-License-Identifier: MIT
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "LineEnd.h"
#include "Utf8Title.h"
#include "formats/Formats.h"

namespace formats {
namespace {

// All digits of X in decimal. X is a six-byte real of the request, m / 2^s
// with m below 2^40, exact in a double; every X of a period is 0 or at least
// the step 2 pi / 65536, above 2^-13, so s stays below 54 and ten times the
// fraction's numerator fits 64 bits.
std::string ExactDecimal(double x) {
  const long double value = x;
  if (value == 0) return "0";
  int exponent = 0;
  const long double fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 40));
  const int scale = 40 - exponent;
  if (value < 0 || scale < 0 || scale > 59) throw std::logic_error("X outside one period");
  const std::uint64_t denominator = std::uint64_t{1} << scale;
  std::string text = std::to_string(significand >> scale);
  std::uint64_t rest = significand & (denominator - 1);
  if (rest != 0) text += '.';
  while (rest != 0) {
    rest *= 10;
    text += static_cast<char>('0' + (rest >> scale));
    rest &= denominator - 1;
  }
  return text;
}

// The shortest decimal that reads back as the same long double.
std::string RoundTrip(long double f) {
  char digits[64];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, f);
  return std::string(digits, result.ptr);
}

// RFC 4180: a field in double quotes, each quote doubled.
std::string Quoted(std::string_view field) {
  std::string text = "\"";
  for (const char c : field) {
    text += c;
    if (c == '"') text += '"';
  }
  return text + "\"";
}

// One header line, then one line a sample: its number, X exactly, F(X) as
// the evaluator gave it, and the table value with its sign. The value column
// is headed by the title, so that a sheet of several tables tells them apart.
class CsvFormat final : public TableFormat {
 public:
  std::string Head(std::u16string_view title, const TableShape&) const override {
    std::string text = "index,x,f,";
    text += title.empty() ? std::string("value") : Quoted(Utf8Title(title));
    return text + std::string(kLineEnd);
  }

  std::string Values(std::span<const Sample> group, std::size_t first,
                     const TableShape&) const override {
    std::string text;
    for (std::size_t j = 0; j < group.size(); ++j) {
      text += std::to_string(first + j) + ',' + ExactDecimal(group[j].x) + ',' +
              RoundTrip(group[j].f) + ',' + std::to_string(group[j].value);
      text += kLineEnd;
    }
    return text;
  }

  std::string Tail(const TableShape&) const override { return {}; }
};

}  // namespace

std::unique_ptr<TableFormat> MakeCsvFormat() {
  return std::make_unique<CsvFormat>();
}

}  // namespace formats
