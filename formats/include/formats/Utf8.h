// SPDX-License-Identifier: MIT
#pragma once
// UTF-8, as command-line text is on Linux and as several formats write
// their titles, and the UTF-16 that the table request takes, so that a title
// typed in a terminal gives the file the same bytes as the same title typed
// in the window. Windows hands the command line over in UTF-16; it is made
// UTF-8 first, so that one parser serves both hosts.

#include <cstddef>
#include <string>
#include <string_view>

namespace formats {

// Each ill-formed sequence (the longest start of a well-formed one, or a
// single byte that starts none) becomes one U+FFFD, which the table file, like
// every character outside Windows-1252, writes as "?". Characters beyond
// U+FFFF become surrogate pairs, as the window holds them.
std::u16string Utf16FromUtf8(std::string_view utf8);

// The inverse for well-formed UTF-16. Each lone surrogate, which Windows lets
// a command line hold, becomes one U+FFFD: read back, it is the one code unit
// that the table counts and writes as "?", as it would the lone surrogate.
std::string Utf8FromUtf16(std::u16string_view utf16);

// The columns that well-formed `utf8` takes in a terminal: one a character,
// as for the Latin letters of our texts.
std::size_t Utf8Columns(std::string_view utf8);

}  // namespace formats
