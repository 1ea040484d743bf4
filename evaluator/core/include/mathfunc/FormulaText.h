// SPDX-License-Identifier: MIT
#pragma once
// For C++ callers: the length-prefixed formula text that Definiere and
// F_von_X take, built from a byte string.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace mathfunc {

// One length byte, then at most 255 bytes of text; the bytes past the length are zero.
using FormulaText = std::array<unsigned char, 256>;

// The first 255 bytes of `text`; a longer text is cut there without notice.
inline FormulaText MakeFormulaText(std::string_view text) {
  const std::size_t length = std::min<std::size_t>(text.size(), 255);
  FormulaText bytes{};
  bytes[0] = static_cast<unsigned char>(length);
  std::copy_n(text.begin(), length, bytes.begin() + 1);
  return bytes;
}

}  // namespace mathfunc
