// SPDX-License-Identifier: MIT
#pragma once
// Pieces of text joined into one string. Not "literal" + std::string: GCC 12
// at -O3 warns falsely (-Wrestrict) about the insert at position 0 behind it.

#include <initializer_list>
#include <string>
#include <string_view>

namespace analysis {

inline std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

}  // namespace analysis
