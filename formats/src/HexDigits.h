// SPDX-License-Identifier: MIT
#pragma once
// Hexadecimal as every table format writes it: upper-case digits.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace formats {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// The two digits of every byte, for the formats that write tens of
// thousands of values: a byte at a time halves the work.
inline constexpr std::array<char, 512> kHexPairs = [] {
  std::array<char, 512> pairs{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    pairs[2 * byte] = kHexDigits[byte >> 4];
    pairs[2 * byte + 1] = kHexDigits[byte & 0x0F];
  }
  return pairs;
}();

// The `digits` (at most 8) lowest hexadecimal digits of `value`, leading
// zeros included, written at `out`; returns the end.
inline char* PutHex(char* out, std::uint32_t value, int digits) {
  if (digits % 2 != 0) *out++ = kHexDigits[(value >> (4 * --digits)) & 0x0F];
  for (int shift = 4 * (digits - 2); shift >= 0; shift -= 8) {
    out = std::copy_n(&kHexPairs[2 * ((value >> shift) & 0xFF)], 2, out);
  }
  return out;
}

// The `digits` (at most 8) lowest hexadecimal digits of `value`, leading
// zeros included.
inline void AppendHex(std::string& text, std::uint32_t value, int digits) {
  char digits_text[8];
  text.append(digits_text, PutHex(digits_text, value, digits));
}

inline std::string HexDigits(std::uint32_t value, int digits) {
  std::string text;
  AppendHex(text, value, digits);
  return text;
}

}  // namespace formats
