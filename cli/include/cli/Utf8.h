#pragma once
// Command-line text, UTF-8 on Linux, as the UTF-16 that the table request
// takes, so that a title typed in a terminal gives the file the same bytes as
// the same title typed in the window.

#include <string>
#include <string_view>

namespace cli {

// Each ill-formed sequence (the longest start of a well-formed one, or a
// single byte that starts none) becomes one U+FFFD, which the table file, like
// every character outside Windows-1252, writes as "?". Characters beyond
// U+FFFF become surrogate pairs, as the window holds them.
std::u16string Utf16FromUtf8(std::string_view utf8);

}  // namespace cli
