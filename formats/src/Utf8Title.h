// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace formats {

// The title in UTF-8, with "?" for each control character (C0, DEL, C1) and
// line or paragraph separator, so that no title can break a line.
std::string Utf8Title(std::u16string_view title);

// Utf8Title as the inside of a one-line block comment /* … */, for C and the
// GNU assembler: a blank splits "*/", which would end the comment early, and
// "/*", which C's -Wcomment reports.
std::string BlockCommentTitle(std::u16string_view title);

}  // namespace formats
