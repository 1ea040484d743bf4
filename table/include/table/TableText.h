// SPDX-License-Identifier: MIT
#pragma once
// The text of the window's table file: a comment line with the title, then
// sixteen ".db" lines of sixteen entries each, every line ending CR LF
// (written by the asm format, table/AsmFormat.h).

#include <string>
#include <string_view>

#include "table/Table.h"
#include "table/TableFormat.h"

namespace table {

inline constexpr std::string_view kLineEnd = "\r\n";

// The title as the file holds it: in the ANSI code page (table/AnsiCodePage.h).
// Besides the characters the code page lacks, the control characters (below
// U+0020, and U+007F) become "?", so that a pasted line break cannot add a line.
std::string TitleBytes(std::u16string_view titel);

// "; " and the title's bytes, without the line end.
std::string CommentLine(std::u16string_view titel);

// The window's 256 bytes, as they were sampled, in `format` as a whole.
std::string WholeText(const TableFormat& format, std::u16string_view titel, const Table& tabelle);

// The whole file for the window's 256 bytes.
std::string TableText(std::u16string_view titel, const Table& tabelle);

}  // namespace table
