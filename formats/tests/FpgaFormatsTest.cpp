// SPDX-License-Identifier: MIT
// The FPGA formats' whole texts for small tables, the title in each
// language's character set, and the VHDL names.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/Formats.h"
#include "table/TableWriter.h"
#include "testsupport/TableValues.h"

namespace formats {
namespace {

using testsupport::SamplesOf;

using MakeFormat = std::function<std::unique_ptr<TableFormat>()>;

std::unique_ptr<TableFormat> MakeDefaultVhdl() {
  return MakeVhdlFormat(std::string(kDefaultVhdlName));
}

std::string Written(const MakeFormat& make, std::u16string_view title, const TableShape& shape,
                    const std::vector<std::int32_t>& values) {
  return table::HeldTableText(*make(), title, shape, SamplesOf(values));
}

// 0, 1, .., n - 1.
std::vector<std::int32_t> Ascending(int n) {
  std::vector<std::int32_t> values;
  for (int k = 0; k < n; ++k) values.push_back(k);
  return values;
}

struct TextRow {
  const char* name;
  MakeFormat make;
  std::u16string title;
  TableShape shape;
  std::vector<std::int32_t> values;
  std::string expected;
};

TEST(FpgaFormatsTest, WholeTexts) {
  const TextRow rows[] = {
      {"verilog, 4 bits, one digit a word",
       MakeVerilogFormat,
       u"Sägezahn",
       {3, 4, false},
       {0, 15, 7},
       "// S?gezahn\n0\nF\n7\n"},
      {"verilog, 1 bit",
       MakeVerilogFormat,
       u"Rechteck",
       {2, 1, false},
       {1, 0},
       "// Rechteck\n1\n0\n"},
      {"verilog, 12 bits signed in two's complement",
       MakeVerilogFormat,
       u"",
       {3, 12, true},
       {-2048, -1, 2047},
       "//\n800\nFFF\n7FF\n"},
      {"verilog, 16 bits, 17 words across two groups",
       MakeVerilogFormat,
       u"T",
       {17, 16, false},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 65535},
       "// T\n0000\n0001\n0002\n0003\n0004\n0005\n0006\n0007\n0008\n0009\n000A\n000B\n000C\n"
       "000D\n000E\n000F\nFFFF\n"},
      {"verilog, 24 bits signed: the ends and all ones",
       MakeVerilogFormat,
       u"",
       {3, 24, true},
       {-8388608, -1, 8388607},
       "//\n800000\nFFFFFF\n7FFFFF\n"},
      {"vhdl, 8 bits, one full line, Latin-1 title",
       MakeDefaultVhdl,
       u"Sägezahn",
       {16, 8, false},
       Ascending(16),
       "-- S\xE4gezahn\n"
       "library ieee;\n"
       "use ieee.std_logic_1164.all;\n"
       "use ieee.numeric_std.all;\n"
       "\n"
       "package dds_tabelle_pkg is\n"
       "  type dds_tabelle_t is array (0 to 15) of unsigned(7 downto 0);\n"
       "  constant dds_tabelle : dds_tabelle_t := (\n"
       "    x\"00\", x\"01\", x\"02\", x\"03\", x\"04\", x\"05\", x\"06\", x\"07\", x\"08\", "
       "x\"09\", x\"0A\", x\"0B\", x\"0C\", x\"0D\", x\"0E\", x\"0F\"\n"
       "  );\n"
       "end package dds_tabelle_pkg;\n"},
      {"vhdl, 12 bits signed, a second line",
       MakeDefaultVhdl,
       u"",
       {17, 12, true},
       {-2048, -1, 0, 1, 2047, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -16},
       "--\n"
       "library ieee;\n"
       "use ieee.std_logic_1164.all;\n"
       "use ieee.numeric_std.all;\n"
       "\n"
       "package dds_tabelle_pkg is\n"
       "  type dds_tabelle_t is array (0 to 16) of signed(11 downto 0);\n"
       "  constant dds_tabelle : dds_tabelle_t := (\n"
       "    x\"800\", x\"FFF\", x\"000\", x\"001\", x\"7FF\", x\"000\", x\"000\", x\"000\", "
       "x\"000\", x\"000\", x\"000\", x\"000\", x\"000\", x\"000\", x\"000\", x\"000\",\n"
       "    x\"FF0\"\n"
       "  );\n"
       "end package dds_tabelle_pkg;\n"},
      {"vhdl, 1 bit signed as binary strings",
       [] { return MakeVhdlFormat("Bit"); },
       u"B",
       {2, 1, true},
       {-1, 0},
       "-- B\n"
       "library ieee;\n"
       "use ieee.std_logic_1164.all;\n"
       "use ieee.numeric_std.all;\n"
       "\n"
       "package Bit_pkg is\n"
       "  type Bit_t is array (0 to 1) of signed(0 downto 0);\n"
       "  constant Bit : Bit_t := (\n"
       "    \"1\", \"0\"\n"
       "  );\n"
       "end package Bit_pkg;\n"},
      {"vhdl, 5 bits as binary strings of 5",
       [] { return MakeVhdlFormat("w5"); },
       u"",
       {3, 5, false},
       {21, 31, 2},
       "--\n"
       "library ieee;\n"
       "use ieee.std_logic_1164.all;\n"
       "use ieee.numeric_std.all;\n"
       "\n"
       "package w5_pkg is\n"
       "  type w5_t is array (0 to 2) of unsigned(4 downto 0);\n"
       "  constant w5 : w5_t := (\n"
       "    \"10101\", \"11111\", \"00010\"\n"
       "  );\n"
       "end package w5_pkg;\n"},
      {"vhdl, 17 bits as binary strings of 17",
       [] { return MakeVhdlFormat("w17"); },
       u"",
       {2, 17, true},
       {-65536, 65535},
       "--\n"
       "library ieee;\n"
       "use ieee.std_logic_1164.all;\n"
       "use ieee.numeric_std.all;\n"
       "\n"
       "package w17_pkg is\n"
       "  type w17_t is array (0 to 1) of signed(16 downto 0);\n"
       "  constant w17 : w17_t := (\n"
       "    \"10000000000000000\", \"01111111111111111\"\n"
       "  );\n"
       "end package w17_pkg;\n"},
      {"coe, 4 bits, the vector ends after the last group",
       MakeCoeFormat,
       u"Sägezahn",
       {17, 4, false},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 9},
       "; S?gezahn\n"
       "memory_initialization_radix=16;\n"
       "memory_initialization_vector=\n"
       "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, A, B, C, D, E, F,\n"
       "9;\n"},
      {"coe, 16 bits signed",
       MakeCoeFormat,
       u"",
       {2, 16, true},
       {-32768, 32767},
       ";\n"
       "memory_initialization_radix=16;\n"
       "memory_initialization_vector=\n"
       "8000, 7FFF;\n"},
      {"coe, 17 bits signed in five digits",
       MakeCoeFormat,
       u"",
       {3, 17, true},
       {-65536, -1, 65535},
       ";\n"
       "memory_initialization_radix=16;\n"
       "memory_initialization_vector=\n"
       "10000, 1FFFF, 0FFFF;\n"},
      {"coe, 16 words end on a full line",
       MakeCoeFormat,
       u"x",
       {16, 8, false},
       Ascending(16),
       "; x\n"
       "memory_initialization_radix=16;\n"
       "memory_initialization_vector=\n"
       "00, 01, 02, 03, 04, 05, 06, 07, 08, 09, 0A, 0B, 0C, 0D, 0E, 0F;\n"},
      {"mif, 1 bit signed",
       MakeMifFormat,
       u"Rechteck",
       {2, 1, true},
       {-1, 0},
       "-- Rechteck\n"
       "DEPTH = 2;\n"
       "WIDTH = 1;\n"
       "ADDRESS_RADIX = HEX;\n"
       "DATA_RADIX = HEX;\n"
       "CONTENT\n"
       "BEGIN\n"
       "    0 : 1;\n"
       "    1 : 0;\n"
       "END;\n"},
      {"mif, 17 words take two address digits",
       MakeMifFormat,
       u"",
       {17, 12, false},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 4095},
       "--\n"
       "DEPTH = 17;\n"
       "WIDTH = 12;\n"
       "ADDRESS_RADIX = HEX;\n"
       "DATA_RADIX = HEX;\n"
       "CONTENT\n"
       "BEGIN\n"
       "    00 : 000;\n    01 : 001;\n    02 : 002;\n    03 : 003;\n    04 : 004;\n"
       "    05 : 005;\n    06 : 006;\n    07 : 007;\n    08 : 008;\n    09 : 009;\n"
       "    0A : 00A;\n    0B : 00B;\n    0C : 00C;\n    0D : 00D;\n    0E : 00E;\n"
       "    0F : 00F;\n    10 : FFF;\n"
       "END;\n"},
  };
  for (const TextRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Written(row.make, row.title, row.shape, row.values), row.expected);
  }
}

TEST(FpgaFormatsTest, AddressDigitsFollowTheLastAddress) {
  struct Row {
    std::size_t samples;
    const char* last_line;
  };
  const Row rows[] = {{16, "    F : 00;\n"},
                      {256, "    FF : 00;\n"},
                      {257, "    100 : 00;\n"},
                      {4096, "    FFF : 00;\n"},
                      {65536, "    FFFF : 00;\n"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.samples);
    const TableShape shape{row.samples, 8, false};
    const std::string text =
        Written(MakeMifFormat, u"", shape, std::vector<std::int32_t>(row.samples, 0));
    const std::string end = std::string(row.last_line) + "END;\n";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
  }
}

// The title's comment line: nothing in it may end the comment or the line,
// and each language keeps the characters its standard allows.
TEST(FpgaFormatsTest, TitleStaysInsideItsComment) {
  struct Row {
    const char* name;
    MakeFormat make;
    std::u16string title;
    std::string first_line;
  };
  const std::u16string controls =
      u"a\nb\rc\td\x0B"
      u"e\x0C"
      u"f\x7F"
      u"g\x85h";
  const std::u16string beyond = u"\U0001F600|\xD800|\xDC00|\x20AC|\xA0|\xFF";
  const Row rows[] = {
      {"verilog: control characters", MakeVerilogFormat, controls, "// a?b?c?d?e?f?g?h"},
      {"verilog: ASCII only", MakeVerilogFormat, beyond, "// ?|?|?|?|?|?"},
      {"verilog: block comment marks are text in a line comment", MakeVerilogFormat, u"*/ /* //",
       "// */ /* //"},
      {"vhdl: control characters", MakeDefaultVhdl, controls, "-- a?b?c?d?e?f?g?h"},
      {"vhdl: Latin-1", MakeDefaultVhdl, beyond, "-- ?|?|?|?|\xA0|\xFF"},
      {"vhdl: VHDL-2008 block comment marks", MakeDefaultVhdl, u"*/ /* --", "-- */ /* --"},
      {"coe: control characters", MakeCoeFormat, controls, "; a?b?c?d?e?f?g?h"},
      {"coe: ASCII only", MakeCoeFormat, beyond, "; ?|?|?|?|?|?"},
      {"coe: keywords and semicolons stay comment", MakeCoeFormat,
       u";memory_initialization_radix=2;", "; ;memory_initialization_radix=2;"},
      {"mif: control characters", MakeMifFormat, controls, "-- a?b?c?d?e?f?g?h"},
      {"mif: ASCII only", MakeMifFormat, beyond, "-- ?|?|?|?|?|?"},
      {"mif: no percent opens a block comment", MakeMifFormat, u"100% -- %END;",
       "-- 100? -- ?END;"},
  };
  const TableShape shape{2, 8, false};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string text = Written(row.make, row.title, shape, {0, 0});
    EXPECT_EQ(text.substr(0, text.find('\n')), row.first_line);
  }
}

TEST(FpgaFormatsTest, VhdlNames) {
  struct Row {
    const char* name;
    bool accepted;
  };
  const Row rows[] = {
      {"dds_tabelle", true},
      {"A", true},
      {"Sinus_2b", true},
      {"a_b_c9", true},
      {"", false},
      {"_a", false},
      {"9a", false},
      {"a_", false},
      {"a__b", false},
      {"a-b", false},
      {"a b", false},
      {"\xC3\xA4", false},
      {"signal", false},            // VHDL-93
      {"SIGNAL", false},            // in any case
      {"Downto", false},            // VHDL-93
      {"xnor", false},              // VHDL-93
      {"protected", false},         // VHDL-2002
      {"context", false},           // VHDL-2008
      {"force", false},             // VHDL-2008
      {"assume_guarantee", false},  // PSL in VHDL-2008
      {"vunit", false},             // PSL in VHDL-2008
      {"signals", true},
      {"endx", true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsVhdlName(row.name), row.accepted) << row.name;
  }
  EXPECT_THROW(MakeVhdlFormat("entity"), std::invalid_argument);
  EXPECT_THROW(MakeVhdlFormat("a__b"), std::invalid_argument);
}

}  // namespace
}  // namespace formats
