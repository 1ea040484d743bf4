// SPDX-License-Identifier: MIT
#pragma once
// Every format a table is written in, one file each in src/: the window's
// asm file and the others that morvane-table offers. Registry.h names them
// for --format.

#include <memory>
#include <string>
#include <string_view>

#include "formats/TableFormat.h"

namespace formats {

// The file the window writes, resolved against the current folder; also the
// asm format's file when none is given.
inline constexpr const char* kTableFileName = "DDS-Tabelle.txt";

// AVR assembler data: "; " and the title in the ANSI code page
// (formats/AnsiCodePage.h; a blank after an odd number of "\" at its end,
// which avra would read as a line continuation), then lines of ".db $XX, …" (8 bits or fewer) or
// ".dw $XXXX, …" (more; above 16 bits two words a value, low word first),
// TableFormat::kValuesPerLine values each, a signed value sign-extended to its
// byte, word or two words, every line ending CR LF. Flash holds whole words, so an
// odd number of bytes ends with an explicit pad byte $00 and a comment that says so, where the
// assembler would add one and warn. With 256 values of 8 bits, the window's file byte for byte.
std::unique_ptr<TableFormat> MakeAsmFormat();

// The GNU assembler's data (avr-as, the ARM and RISC-V assemblers): the
// title as a /* */ comment in UTF-8, a global label `name`, then lines of
// ".byte 0xXX, …" (8 bits or fewer), ".2byte 0xXXXX, …" (16 or fewer) or
// ".4byte 0xXXXXXXXX, …" (more), TableFormat::kValuesPerLine values each,
// lines ending in LF. A signed value is sign-extended to its byte or word, so
// the assembled bytes are the bin format's. Throws std::invalid_argument if `name` fails
// IsArrayName.
std::unique_ptr<TableFormat> MakeGasFormat(std::string name);

// A C header: const uint8_t / int8_t / uint16_t / int16_t / uint32_t /
// int32_t `name`[N] (the bin format's bytes a value) with
// name_SAMPLES and name_BITS (upper case), the title as a comment in UTF-8,
// an include guard made from `name`, in flash for avr-gcc (at a 256-byte
// boundary for 256 values of 8 bits). Lines end in LF, which every C compiler
// reads and git keeps as it is. Throws std::invalid_argument if `name` fails
// IsArrayName.
std::unique_ptr<TableFormat> MakeCFormat(std::string name);

// The array's name when none is given.
inline constexpr std::string_view kDefaultArrayName = "dds_tabelle";

// Whether `name` can name the array in C and in C++: letters, digits and "_",
// not starting with a digit, no keyword of either language, and not reserved
// to the compiler (starting with "_" and a capital, or holding "__").
bool IsArrayName(std::string_view name);

// Intel HEX records of the table's bytes (the bin format's) from address 0,
// an extended linear address record at each 64 KiB.
std::unique_ptr<TableFormat> MakeIhexFormat();

// index,x,f,value per sample with CR LF line ends (RFC 4180).
std::unique_ptr<TableFormat> MakeCsvFormat();

// The raw values in the smallest of 1, 2 or 4 bytes that holds one, words
// little-endian; a signed value sign-extended to its byte or word.
std::unique_ptr<TableFormat> MakeBinFormat();

// The FPGA formats: a Verilog $readmemh file, a VHDL package, a Xilinx
// coefficient file and an Intel memory initialization file. Each writes
// signed values in two's complement of the table's bits, hex digits upper
// case, and lines that end in LF, which every one of these tools reads.

// One word a line, as $readmemh reads it, after the title as a "//" comment.
std::unique_ptr<TableFormat> MakeVerilogFormat();

// Package `name`_pkg with the array type `name`_t and the constant `name`,
// for VHDL-93 and later. Throws std::invalid_argument if `name` fails
// IsVhdlName.
std::unique_ptr<TableFormat> MakeVhdlFormat(std::string name);

// The VHDL constant's name when none is given; the package is this plus "_pkg".
inline constexpr std::string_view kDefaultVhdlName = "dds_tabelle";

// Whether `name` can name the VHDL constant (and, with "_t" and "_pkg", its
// type and package): a VHDL-93 basic identifier (a letter, then letters and
// digits, "_" only between two of them) that is no reserved word of VHDL-93
// or VHDL-2008, in any case. Letters are ASCII only: VHDL-93 also counts the
// Latin-1 letters, but a name is UTF-8 on the command line, and synthesis
// tools differ in what they make of such a name.
bool IsVhdlName(std::string_view name);

// memory_initialization_radix=16 and the memory_initialization_vector.
std::unique_ptr<TableFormat> MakeCoeFormat();

// WIDTH, DEPTH, hex radixes and one "address : word;" a line.
std::unique_ptr<TableFormat> MakeMifFormat();

}  // namespace formats
