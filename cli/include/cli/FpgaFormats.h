// SPDX-License-Identifier: MIT
#pragma once
// The table as FPGA tools read it: a Verilog $readmemh file, a VHDL package,
// a Xilinx coefficient file and an Intel memory initialization file. Each
// writes signed values in two's complement of the table's bits, hex digits
// upper case, and lines that end in LF, which every one of these tools reads.

#include <memory>
#include <string>
#include <string_view>

#include "table/TableFormat.h"

namespace cli {

// The files' names when none is given.
inline constexpr std::string_view kVerilogFileName = "DDS-Tabelle.mem";
inline constexpr std::string_view kVhdlFileName = "DDS-Tabelle.vhd";
inline constexpr std::string_view kCoeFileName = "DDS-Tabelle.coe";
inline constexpr std::string_view kMifFileName = "DDS-Tabelle.mif";
// The VHDL constant's name when none is given; the package is this plus "_pkg".
inline constexpr std::string_view kDefaultVhdlName = "dds_tabelle";

// Whether `name` can name the VHDL constant (and, with "_t" and "_pkg", its
// type and package): a VHDL-93 basic identifier (a letter, then letters and
// digits, "_" only between two of them) that is no reserved word of VHDL-93
// or VHDL-2008, in any case. Letters are ASCII only: VHDL-93 also counts the
// Latin-1 letters, but a name is UTF-8 on the command line, and synthesis
// tools differ in what they make of such a name.
bool IsVhdlName(std::string_view name);

// One word a line, as $readmemh reads it, after the title as a "//" comment.
std::unique_ptr<table::TableFormat> MakeVerilogFormat();

// Package `name`_pkg with the array type `name`_t and the constant `name`,
// for VHDL-93 and later. Throws std::invalid_argument if `name` fails
// IsVhdlName.
std::unique_ptr<table::TableFormat> MakeVhdlFormat(std::string name);

// memory_initialization_radix=16 and the memory_initialization_vector.
std::unique_ptr<table::TableFormat> MakeCoeFormat();

// WIDTH, DEPTH, hex radixes and one "address : word;" a line.
std::unique_ptr<table::TableFormat> MakeMifFormat();

}  // namespace cli
