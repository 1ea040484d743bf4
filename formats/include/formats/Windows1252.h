// SPDX-License-Identifier: MIT
#pragma once
// Texts of the window (UTF-16) as the bytes the evaluator and the window's
// table file take: Windows-1252, one byte per character.

#include <string>
#include <string_view>

namespace formats {

// A character the code page lacks becomes "?"; so does a lone surrogate, and
// a surrogate pair counts as one character.
std::string ToWindows1252(std::u16string_view text);

}  // namespace formats
