// SPDX-License-Identifier: MIT
#pragma once
// Where the tests get their table files from, as a user gets them: from
// morvane-table, the assembler file "DDS-Tabelle.txt" and the C header
// "DDS-Tabelle.h".

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace examples {

using Table = std::array<std::uint8_t, 256>;

// Writes "DDS-Tabelle.txt" for `formula` and `title` (both UTF-8) into
// `directory` and returns its path. Throws std::runtime_error with the
// program's message if the formula is refused or cannot be computed.
std::filesystem::path WriteAsmTable(const std::filesystem::path& directory,
                                    const std::string& formula, const std::string& title);

// The same table as a C header "DDS-Tabelle.h" with the array dds_tabelle.
std::filesystem::path WriteCTable(const std::filesystem::path& directory,
                                  const std::string& formula, const std::string& title);

// The 256 values of a table file's ".db" lines, in order.
Table ReadAsmTable(const std::filesystem::path& file);

}  // namespace examples
