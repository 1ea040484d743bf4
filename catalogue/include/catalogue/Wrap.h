// SPDX-License-Identifier: MIT
#pragma once
// Help texts wrapped to a terminal's 80 columns, whatever length a
// translation gives them.

#include <cstddef>
#include <string>
#include <string_view>

namespace catalogue {

// The columns that `utf8` takes on a terminal: its characters.
std::size_t Columns(std::string_view utf8);

// `text` as lines of at most 79 columns: the first line starts with `head`
// and goes on at `column` (on a line of its own when `head` reaches that
// far), the others are indented to `column`. A word longer than a line
// stands on a line of its own.
std::string Wrapped(std::string head, std::size_t column, std::string_view text);

}  // namespace catalogue
