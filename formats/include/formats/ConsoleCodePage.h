// SPDX-License-Identifier: MIT
#pragma once
// Text sent to a file or a pipe from a console ("> bericht.txt", "| more")
// is read back in that console, by type or more, which show its bytes in the
// console's code page (850 in a German cmd.exe). On Windows it gets that code
// page, and Windows' CR LF; a character the code page lacks becomes "?".
// Without a console, and on other systems, nobody reads it in one: it stays
// UTF-8 with LF, byte for byte, for the program that reads it.

#include <string>
#include <string_view>

namespace formats {

std::string ForTheConsolesReader(std::string_view utf8);

}  // namespace formats
