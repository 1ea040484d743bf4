// Test helper: the length-prefixed formula text that the library takes.
#ifndef MATHFUNC_TESTS_FORMULATEXT_H
#define MATHFUNC_TESTS_FORMULATEXT_H

#include <algorithm>
#include <string_view>
#include <vector>

inline std::vector<unsigned char> FormulaText(std::string_view text) {
  std::vector<unsigned char> bytes(1 + text.size());
  bytes[0] = static_cast<unsigned char>(text.size());
  std::copy(text.begin(), text.end(), bytes.begin() + 1);
  return bytes;
}

#endif
