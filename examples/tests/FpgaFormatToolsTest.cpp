// SPDX-License-Identifier: MIT
// The Verilog and VHDL tables in the tools that read them: Icarus Verilog
// loads the $readmemh file into a memory of the table's shape without a
// warning, GHDL analyses the package as VHDL-93 and as VHDL-2008, and each
// test bench prints every word as the number the table holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FpgaRun.h"
#include "Listing.h"
#include "formats/Formats.h"
#include "testsupport/Files.h"
#include "testsupport/TableValues.h"

namespace examples {
namespace {

using testsupport::TempDir;
using testsupport::WalkValues;
using testsupport::WriteFile;

struct ShapeRow {
  const char* name;
  formats::TableShape shape;
};

// The extremes of both options, the widths that end in a part of a hex
// digit, and tables as large as the tool allows.
const ShapeRow kShapes[] = {
    {"2 x 1 bit signed", {2, 1, true}},
    {"3 x 4 bits", {3, 4, false}},
    {"16 x 8 bits signed", {16, 8, true}},
    {"100 x 5 bits signed", {100, 5, true}},
    {"4096 x 12 bits signed", {4096, 12, true}},
    {"4096 x 16 bits", {4096, 16, false}},
    {"65536 x 16 bits signed", {65536, 16, true}},
    {"300 x 17 bits", {300, 17, false}},
    {"1000 x 20 bits signed", {1000, 20, true}},
    {"4096 x 24 bits", {4096, 24, false}},
    {"4096 x 24 bits signed", {4096, 24, true}},
};

// What each language's comment must survive: its own and the other
// languages' comment marks, Latin-1 and beyond.
const std::u16string kTitle = u"S\u00e4gezahn */ /* -- // 100% \u20ac\n\t\x85";

std::string VerilogBench(const formats::TableShape& shape) {
  const std::string bits = std::to_string(shape.bits - 1);
  const std::string last = std::to_string(shape.samples - 1);
  return "module tb;\n"
         "  reg " +
         std::string(shape.is_signed ? "signed " : "") + "[" + bits + ":0] mem [0:" + last +
         "];\n"
         "  integer i;\n"
         "  initial begin\n"
         "    $readmemh(\"DDS-Tabelle.mem\", mem);\n"
         "    for (i = 0; i <= " +
         last +
         "; i = i + 1) $display(\"%0d\", mem[i]);\n"
         "  end\n"
         "endmodule\n";
}

TEST(FpgaFormatToolsTest, IcarusVerilogReadsEveryWord) {
  for (const ShapeRow& row : kShapes) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const std::vector<std::int32_t> values = WalkValues(row.shape);
    WriteTableFile(dir.path() / "DDS-Tabelle.mem", *formats::MakeVerilogFormat(), kTitle, row.shape,
                   values);
    WriteFile(dir.path() / "tb.v", VerilogBench(row.shape));
    const Simulation simulation = SimulateVerilog(dir.path(), {"tb.v"});
    EXPECT_EQ(simulation.complaints, "");
    EXPECT_EQ(Listing(simulation.printed), Listing(values));
  }
}

std::string VhdlBench(const std::string& name) {
  return "library ieee;\n"
         "use ieee.numeric_std.all;\n"
         "use std.textio.all;\n"
         "use work." +
         name +
         "_pkg.all;\n"
         "\n"
         "entity tb is\n"
         "end entity tb;\n"
         "\n"
         "architecture sim of tb is\n"
         "begin\n"
         "  process\n"
         "    variable l : line;\n"
         "  begin\n"
         "    for i in " +
         name +
         "'range loop\n"
         "      write(l, to_integer(" +
         name +
         "(i)));\n"
         "      writeline(output, l);\n"
         "    end loop;\n"
         "    wait;\n"
         "  end process;\n"
         "end architecture sim;\n";
}

TEST(FpgaFormatToolsTest, GhdlAnalysesThePackageAndReadsEveryWord) {
  for (const ShapeRow& row : kShapes) {
    for (const char* standard : kVhdlStandards) {
      SCOPED_TRACE(std::string(row.name) + " " + standard);
      TempDir dir;
      const std::vector<std::int32_t> values = WalkValues(row.shape);
      const std::string name = "Sinus_2b";
      WriteTableFile(dir.path() / "DDS-Tabelle.vhd", *formats::MakeVhdlFormat(name), kTitle,
                     row.shape, values);
      WriteFile(dir.path() / "tb.vhd", VhdlBench(name));
      const Simulation simulation =
          SimulateVhdl(dir.path(), standard, {"DDS-Tabelle.vhd", "tb.vhd"});
      EXPECT_EQ(simulation.complaints, "");
      EXPECT_EQ(Listing(simulation.printed), Listing(values));
    }
  }
}

}  // namespace
}  // namespace examples
