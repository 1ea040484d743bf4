// SPDX-License-Identifier: MIT
#pragma once
// Windows-1252, one byte per character: the ANSI code page of the window's
// texts on systems that have none of their own (formats/AnsiCodePage.h).

#include <string>
#include <string_view>

namespace formats {

// A character the code page lacks becomes "?"; so does a lone surrogate, and
// a surrogate pair counts as one character.
std::string ToWindows1252(std::u16string_view text);

}  // namespace formats
