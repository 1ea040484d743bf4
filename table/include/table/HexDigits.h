// SPDX-License-Identifier: MIT
#pragma once
// Hex digits as every table writer spells them: upper case.

#include <cstdint>
#include <string>

namespace table {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// The `digits` lowest hex digits of `value`, most significant first.
inline std::string HexDigits(std::uint32_t value, int digits) {
  std::string text(static_cast<std::size_t>(digits), '0');
  for (auto it = text.rbegin(); it != text.rend(); ++it, value >>= 4) *it = kHexDigits[value & 0xF];
  return text;
}

}  // namespace table
