// SPDX-License-Identifier: MIT
#pragma once
// The output formats of morvane-table besides the window's asm file
// (table/AsmFormat.h), one file each in src/formats/.

#include <memory>
#include <string>
#include <string_view>

#include "table/TableFormat.h"

namespace cli {

// A C header: const uint8_t / int8_t / uint16_t / int16_t `name`[N] with
// name_SAMPLES and name_BITS (upper case); see src/formats/CFormat.cpp.
std::unique_ptr<table::TableFormat> MakeCFormat(std::string name);

// Intel HEX records of the table's bytes from address 0, 16-bit values as
// little-endian words, an extended linear address record at each 64 KiB.
std::unique_ptr<table::TableFormat> MakeIhexFormat();

// index,x,f,value per sample with CR LF line ends (RFC 4180).
std::unique_ptr<table::TableFormat> MakeCsvFormat();

// The raw values: one byte each, or little-endian 16-bit words.
std::unique_ptr<table::TableFormat> MakeBinFormat();

// The title in UTF-8, with "?" for each control character (C0, DEL, C1) and
// line or paragraph separator, so that no title can break a line.
std::string Utf8Title(std::u16string_view titel);

}  // namespace cli
