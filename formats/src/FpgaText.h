// SPDX-License-Identifier: MIT
#pragma once
// What the FPGA formats share: the title in a comment's character set and
// the table's values as the bits of a memory word.

#include <cstdint>
#include <string>
#include <string_view>

namespace formats {

// The characters that a language allows in its comments, from its standard.
enum class CommentCharset {
  kAscii,   // printable ASCII
  kLatin1,  // the graphic characters of ISO 8859-1 (VHDL-93 and later)
};

// `title` as bytes of one comment line: each character outside `charset`,
// each control character (C0, DEL, C1) and each lone surrogate becomes "?";
// a surrogate pair is one character, so one "?". No byte of the result ends
// a line.
std::string CommentTitle(std::u16string_view title, CommentCharset charset);

// A comment line: `marker`, a blank and the text, or the marker alone.
std::string CommentLine(std::string_view marker, std::string_view text);

// The word in hex, one digit for every four bits begun.
std::string HexWord(std::int32_t value, int bits);

}  // namespace formats
