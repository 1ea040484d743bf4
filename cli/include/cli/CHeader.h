// SPDX-License-Identifier: MIT
#pragma once
// The C header format's name rules and defaults, and the window's 256 bytes
// as a header.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

// The header's file and the array's name when none is given.
inline constexpr std::string_view kHeaderFileName = "DDS-Tabelle.h";
inline constexpr std::string_view kDefaultArrayName = "dds_tabelle";

// Whether `name` can name the array in C and in C++: letters, digits and "_",
// not starting with a digit, no keyword of either language, and not reserved
// to the compiler (starting with "_" and a capital, or holding "__").
bool IsArrayName(std::string_view name);

// The header (MakeCFormat) of 256 unsigned 8-bit values: `titel` as a
// comment in UTF-8, an include guard made from `name`, and `const uint8_t
// name[256]` in flash at a 256-byte boundary for avr-gcc. Lines end in LF,
// which every C compiler reads and git keeps as it is. Throws
// std::invalid_argument if `name` fails IsArrayName.
std::string CHeaderText(std::u16string_view titel, std::string_view name,
                        const std::array<std::uint8_t, 256>& table);

}  // namespace cli
