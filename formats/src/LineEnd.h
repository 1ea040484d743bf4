// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace formats {

// The line end of the formats that keep to DOS's: asm, as the window writes
// it, Intel HEX, as its origin has it, and CSV (RFC 4180).
inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace formats
