// SPDX-License-Identifier: MIT
#pragma once
// The text of the table file: a comment line with the title, then sixteen
// ".db" lines of sixteen entries each, every line ending CR LF.

#include <cstddef>
#include <string>
#include <string_view>

#include "table/Table.h"

namespace table {

inline constexpr std::string_view kLineEnd = "\r\n";

// The title as the file holds it: Windows-1252, one byte per character.
// Besides the characters the code page lacks, the control characters (below
// U+0020, and U+007F) become "?", so that a pasted line break cannot add a line.
std::string TitleBytes(std::u16string_view titel);

// "; " and the title's bytes, without the line end.
std::string CommentLine(std::u16string_view titel);

inline constexpr std::size_t kEntriesPerLine = 16;

// ".db " and the sixteen entries of data line `line` (from 0) as "$" and two
// upper-case hexadecimal digits, separated by ", ", without the line end.
std::string DataLine(const Table& tabelle, std::size_t line);

// The whole file: the comment line and the sixteen data lines, each with its
// line end.
std::string TableText(std::u16string_view titel, const Table& tabelle);

}  // namespace table
