// Test helper: the length-prefixed formula text that the library takes.
#ifndef MATHFUNC_TESTS_FORMULATEXT_H
#define MATHFUNC_TESTS_FORMULATEXT_H

#include <string_view>
#include <vector>

inline std::vector<unsigned char> FormulaText(std::string_view text) {
  std::vector<unsigned char> bytes{static_cast<unsigned char>(text.size())};
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

#endif
