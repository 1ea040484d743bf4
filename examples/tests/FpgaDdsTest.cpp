// SPDX-License-Identifier: MIT
// The DDS examples of docs/targets.md, simulated for a few hundred
// clocks: after clock c the sample is the table's word at the top K bits of
// the phase (c - 1) * step mod 2^A.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FpgaRun.h"
#include "Listing.h"
#include "formats/Formats.h"
#include "testsupport/Files.h"
#include "testsupport/TableValues.h"

namespace examples {
namespace {

using testsupport::SineValues;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr int kClocks = 300;

struct DdsRow {
  const char* name;
  int accumulator_bits;  // A
  int table_bits;        // K: 2^K samples
  int bits;              // B
  bool is_signed;
  std::uint32_t step;  // W, below 2^A
};

// A step that is no power of two visits uneven indices; one above half the
// circle runs the phase backwards; a small one repeats indices.
const DdsRow kRows[] = {
    {"32-bit phase, 256 x 8 bits", 32, 8, 8, false, 0x01234567},
    {"24-bit phase, 4096 x 12 bits signed, backwards", 24, 12, 12, true, 0xF0E1D3},
    {"16-bit phase, 1024 x 5 bits, slow", 16, 10, 5, false, 0x0015},
};

formats::TableShape ShapeOf(const DdsRow& row) {
  return {std::size_t{1} << row.table_bits, row.bits, row.is_signed};
}

// The word that the DDS puts out after each clock, in the memory's bits.
std::vector<std::int64_t> Expected(const DdsRow& row, const std::vector<std::int32_t>& values) {
  const std::uint64_t mask = (std::uint64_t{1} << row.accumulator_bits) - 1;
  std::vector<std::int64_t> words;
  for (std::uint64_t c = 1; c <= kClocks; ++c) {
    const std::uint64_t phase = ((c - 1) * row.step) & mask;
    const std::int32_t value = values[phase >> (row.accumulator_bits - row.table_bits)];
    words.push_back(value & ((std::int64_t{1} << row.bits) - 1));
  }
  return words;
}

std::string HexStep(const DdsRow& row) {
  std::string hex;
  for (int shift = row.accumulator_bits - 4; shift >= 0; shift -= 4) {
    hex += "0123456789ABCDEF"[(row.step >> shift) & 0xF];
  }
  return hex;
}

std::string VerilogBench(const DdsRow& row) {
  const std::string a = std::to_string(row.accumulator_bits);
  return "module tb;\n"
         "  reg clk = 0;\n"
         "  wire [" +
         std::to_string(row.bits - 1) +
         ":0] sample;\n"
         "  integer c;\n"
         "  dds #(.A(" +
         a + "), .K(" + std::to_string(row.table_bits) + "), .B(" + std::to_string(row.bits) +
         ")) dut (.clk(clk), .step(" + a + "'h" + HexStep(row) +
         "), .sample(sample));\n"
         "  initial begin\n"
         "    for (c = 0; c < " +
         std::to_string(kClocks) +
         "; c = c + 1) begin\n"
         "      #1 clk = 1;\n"
         "      #1 clk = 0;\n"
         "      $display(\"%0d\", sample);\n"
         "    end\n"
         "  end\n"
         "endmodule\n";
}

TEST(FpgaDdsTest, VerilogDdsPlaysTheTable) {
  for (const DdsRow& row : kRows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const std::vector<std::int32_t> values = SineValues(ShapeOf(row));
    WriteTableFile(dir.path() / "DDS-Tabelle.mem", *formats::MakeVerilogFormat(), u"Sinus",
                   ShapeOf(row), values);
    WriteFile(dir.path() / "tb.v", VerilogBench(row));
    const Simulation simulation =
        SimulateVerilog(dir.path(), {MORVANE_SOURCE_DIR "/examples/fpga/verilog/dds.v", "tb.v"});
    EXPECT_EQ(simulation.complaints, "");
    EXPECT_EQ(Listing(simulation.printed), Listing(Expected(row, values)));
  }
}

std::string VhdlBench(const DdsRow& row) {
  const std::string a = std::to_string(row.accumulator_bits);
  return "library ieee;\n"
         "use ieee.std_logic_1164.all;\n"
         "use ieee.numeric_std.all;\n"
         "use std.textio.all;\n"
         "\n"
         "entity tb is\n"
         "end entity tb;\n"
         "\n"
         "architecture sim of tb is\n"
         "  signal clk : std_logic := '0';\n"
         "  signal step : unsigned(" +
         a + " - 1 downto 0) := x\"" + HexStep(row) +
         "\";\n"
         "  signal sample : std_logic_vector(" +
         std::to_string(row.bits - 1) +
         " downto 0);\n"
         "begin\n"
         "  dut : entity work.dds\n"
         "    generic map (A => " +
         a + ", K => " + std::to_string(row.table_bits) +
         ")\n"
         "    port map (clk => clk, step => step, sample => sample);\n"
         "\n"
         "  process\n"
         "    variable l : line;\n"
         "  begin\n"
         "    for c in 1 to " +
         std::to_string(kClocks) +
         " loop\n"
         "      clk <= '1';\n"
         "      wait for 1 ns;\n"
         "      clk <= '0';\n"
         "      wait for 1 ns;\n"
         "      write(l, to_integer(unsigned(sample)));\n"
         "      writeline(output, l);\n"
         "    end loop;\n"
         "    wait;\n"
         "  end process;\n"
         "end architecture sim;\n";
}

TEST(FpgaDdsTest, VhdlDdsPlaysTheTable) {
  for (const DdsRow& row : kRows) {
    for (const char* standard : kVhdlStandards) {
      SCOPED_TRACE(std::string(row.name) + " " + standard);
      TempDir dir;
      const std::vector<std::int32_t> values = SineValues(ShapeOf(row));
      WriteTableFile(dir.path() / "DDS-Tabelle.vhd",
                     *formats::MakeVhdlFormat(std::string(formats::kDefaultVhdlName)), u"Sinus",
                     ShapeOf(row), values);
      WriteFile(dir.path() / "tb.vhd", VhdlBench(row));
      const Simulation simulation = SimulateVhdl(
          dir.path(), standard,
          {"DDS-Tabelle.vhd", MORVANE_SOURCE_DIR "/examples/fpga/vhdl/dds.vhd", "tb.vhd"});
      EXPECT_EQ(simulation.complaints, "");
      EXPECT_EQ(Listing(simulation.printed), Listing(Expected(row, values)));
    }
  }
}

}  // namespace
}  // namespace examples
