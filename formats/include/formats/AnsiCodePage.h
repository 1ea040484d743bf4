// SPDX-License-Identifier: MIT
#pragma once
// Texts of the window (UTF-16) as the bytes the evaluator and the table file
// take: the system's ANSI code page. On Windows that is the code page the
// system is set to (1252 in Western Europe, 1250, 1251, ... elsewhere, 932 and
// the like with two bytes for some characters); other systems have none, and
// take Windows-1252 (formats/Windows1252.h).

#include <string>
#include <string_view>

namespace formats {

// A character the code page lacks becomes "?", one "?" for a surrogate pair.
std::string ToAnsiCodePage(std::u16string_view text);

}  // namespace formats
