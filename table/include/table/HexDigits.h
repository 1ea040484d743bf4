// SPDX-License-Identifier: MIT
#pragma once
// Hexadecimal as every table format writes it: upper-case digits.

#include <cstdint>
#include <string>

namespace table {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// The `digits` lowest hexadecimal digits of `value`, leading zeros included.
inline void AppendHex(std::string& text, std::uint32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    text += kHexDigits[(value >> shift) & 0x0F];
  }
}

// The same written at `out`; returns the end.
inline char* PutHex(char* out, std::uint32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    *out++ = kHexDigits[(value >> shift) & 0x0F];
  }
  return out;
}

inline std::string HexDigits(std::uint32_t value, int digits) {
  std::string text;
  AppendHex(text, value, digits);
  return text;
}

}  // namespace table
