// SPDX-License-Identifier: MIT
#pragma once
// Texts of --help wrapped to a terminal's 80 columns.

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// `text` as lines of at most 79 columns, counted in characters: the first
// line starts with `head` and goes on at `column` (on a line of its own when
// `head` reaches that far), the others are indented to `column`.
std::string Wrapped(std::string head, std::size_t column, std::string_view text);

}  // namespace cli
