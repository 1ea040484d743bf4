// SPDX-License-Identifier: MIT
// The DDS examples of docs/targets.md, simulated for a few hundred
// clocks: after clock c the sample is the table's word at the top K bits of
// the phase (c - 1) * step mod 2^A; for the quarter-wave ones, which read
// only a quarter of the table and rebuild the rest, the full table's word
// at the phase (c - 2) * step.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FpgaRun.h"
#include "Listing.h"
#include "formats/Formats.h"
#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"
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
    {"12-bit phase, 8 x 4 bits signed, every index", 12, 3, 4, true, 0x025},
};

formats::TableShape ShapeOf(const DdsRow& row) {
  return {std::size_t{1} << row.table_bits, row.bits, row.is_signed};
}

// The word that the DDS puts out after each clock, in the memory's bits,
// `latency` clocks after its phase; 0 before the first.
std::vector<std::int64_t> Expected(const DdsRow& row, const std::vector<std::int32_t>& values,
                                   std::uint64_t latency) {
  const std::uint64_t mask = (std::uint64_t{1} << row.accumulator_bits) - 1;
  std::vector<std::int64_t> words;
  for (std::uint64_t c = 1; c <= kClocks; ++c) {
    if (c < latency) {
      words.push_back(0);
      continue;
    }
    const std::uint64_t phase = ((c - latency) * row.step) & mask;
    const std::int32_t value = values[phase >> (row.accumulator_bits - row.table_bits)];
    words.push_back(value & ((std::int64_t{1} << row.bits) - 1));
  }
  return words;
}

// morvane-table's sine MID + (2^(B-1) - 1) sin(X), MID 0 or 2^(B-1), whose
// table has quarter-wave symmetry in every row's shape.
std::vector<std::string> ToolSine(const DdsRow& row) {
  const std::int32_t amplitude = (std::int32_t{1} << (row.bits - 1)) - 1;
  const std::string formula = row.is_signed ? std::to_string(amplitude) + " * Sin (X)"
                                            : std::to_string(amplitude + 1) + " + " +
                                                  std::to_string(amplitude) + " * Sin (X)";
  std::vector<std::string> args = {"--formula", formula,
                                   "--title",   "Sinus",
                                   "--samples", std::to_string(std::size_t{1} << row.table_bits),
                                   "--bits",    std::to_string(row.bits)};
  if (row.is_signed) args.push_back("--signed");
  return args;
}

// The values of the tool's table, read back from its bin file: a byte, or
// a little-endian word, a value, in two's complement when signed.
std::vector<std::int32_t> ToolValues(const DdsRow& row, const std::vector<std::string>& options) {
  TempDir dir;
  std::vector<std::string> args = {MORVANE_TABLE};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"--format", "bin", "--output", "t.bin"});
  const testsupport::ProgramRun run = testsupport::RunProgram(args, dir.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string bytes = testsupport::ReadFile(dir.path() / "t.bin");
  const std::size_t width = row.bits <= 8 ? 1 : 2;
  std::vector<std::int32_t> values;
  for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
    std::int32_t raw = static_cast<std::uint8_t>(bytes[at]);
    if (width == 2) raw |= static_cast<std::int32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8;
    raw &= (std::int32_t{1} << row.bits) - 1;
    if (row.is_signed && raw >= (std::int32_t{1} << (row.bits - 1)))
      raw -= std::int32_t{1} << row.bits;
    values.push_back(raw);
  }
  return values;
}

formats::TableShape QuarterShapeOf(const DdsRow& row) {
  return {std::size_t{1} << (row.table_bits - 2), row.bits, row.is_signed};
}

// `module` with A, K, B and any `more` parameters ("" or ", .MID(...)").
std::string VerilogBench(const DdsRow& row, const std::string& module, const std::string& more) {
  return examples::VerilogBench({module,
                                 ".A(" + std::to_string(row.accumulator_bits) + "), .K(" +
                                     std::to_string(row.table_bits) + "), .B(" +
                                     std::to_string(row.bits) + ")" + more,
                                 row.accumulator_bits, row.step, row.bits, kClocks});
}

// What one of the examples plays from which file: the full table's
// values, which come out `latency` clocks after their phase, and the words
// of the table file; or, where `tool` is given, morvane-table's options that
// write the table file.
struct Example {
  std::vector<std::int32_t> values;
  formats::TableShape file_shape;
  std::vector<std::int32_t> words;
  std::uint64_t latency;
  std::vector<std::string> tool;
};

// The table file `file` in `format` (the tool's name for it), as `example` says.
void WriteExampleTable(const std::filesystem::path& file, const formats::TableFormat& format,
                       const char* format_name, const Example& example) {
  if (example.tool.empty()) {
    WriteTableFile(file, format, u"Sinus", example.file_shape, example.words);
    return;
  }
  std::vector<std::string> args = {MORVANE_TABLE};
  args.insert(args.end(), example.tool.begin(), example.tool.end());
  args.insert(args.end(), {"--format", format_name, "--output", file.filename().string()});
  const testsupport::ProgramRun run = testsupport::RunProgram(args, file.parent_path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
}

Example FullTable(const DdsRow& row) {
  const std::vector<std::int32_t> values = SineValues(ShapeOf(row));
  return {values, ShapeOf(row), values, 1, {}};
}

// The tool's sine written by --quarter: samples 1 to N/4.
Example QuarterTable(const DdsRow& row) {
  std::vector<std::string> quarter = ToolSine(row);
  const std::vector<std::int32_t> values = ToolValues(row, quarter);
  quarter.push_back("--quarter");
  return {values, QuarterShapeOf(row), {}, 2, quarter};
}

// `module` from examples/fpga/verilog/`module`.v with the `more` parameters.
void ExpectVerilogPlays(const DdsRow& row, const Example& example, const std::string& module,
                        const std::string& more) {
  TempDir dir;
  WriteExampleTable(dir.path() / "DDS-Tabelle.mem", *formats::MakeVerilogFormat(), "verilog",
                    example);
  WriteFile(dir.path() / "tb.v", VerilogBench(row, module, more));
  const Simulation simulation = SimulateVerilog(
      dir.path(), {MORVANE_SOURCE_DIR "/examples/fpga/verilog/" + module + ".v", "tb.v"});
  EXPECT_EQ(simulation.complaints, "");
  EXPECT_EQ(Listing(simulation.printed), Listing(Expected(row, example.values, example.latency)));
}

TEST(FpgaDdsTest, VerilogDdsPlaysTheTable) {
  for (const DdsRow& row : kRows) {
    SCOPED_TRACE(row.name);
    ExpectVerilogPlays(row, FullTable(row), "dds", "");
  }
}

TEST(FpgaDdsTest, VerilogQuarterWaveDdsPlaysTheFullTable) {
#ifndef MORVANE_ANALYSIS
  GTEST_SKIP() << "this build's morvane-table has no --quarter";
#endif
  for (const DdsRow& row : kRows) {
    SCOPED_TRACE(row.name);
    const Example example = QuarterTable(row);
    const std::int64_t middle = example.values[0] & ((std::int64_t{1} << row.bits) - 1);
    ExpectVerilogPlays(row, example, "dds_quarter",
                       ", .MID(" + std::to_string(row.bits) + "'h" +
                           HexDigits(static_cast<std::uint64_t>(middle), row.bits) + ")");
  }
}

// `entity` with A, K and any `more` generics ("" or ", MID => ...").
std::string VhdlBench(const DdsRow& row, const std::string& entity, const std::string& more) {
  return examples::VhdlBench({entity,
                              "A => " + std::to_string(row.accumulator_bits) + ", K => " +
                                  std::to_string(row.table_bits) + more,
                              row.accumulator_bits, row.step, row.bits, kClocks});
}

// `entity` from examples/fpga/vhdl/`entity`.vhd with the `more` generics,
// under each standard.
void ExpectVhdlPlays(const DdsRow& row, const Example& example, const std::string& entity,
                     const std::string& more) {
  for (const char* standard : kVhdlStandards) {
    SCOPED_TRACE(standard);
    TempDir dir;
    WriteExampleTable(dir.path() / "DDS-Tabelle.vhd",
                      *formats::MakeVhdlFormat(std::string(formats::kDefaultVhdlName)), "vhdl",
                      example);
    WriteFile(dir.path() / "tb.vhd", VhdlBench(row, entity, more));
    const Simulation simulation = SimulateVhdl(
        dir.path(), standard,
        {"DDS-Tabelle.vhd", MORVANE_SOURCE_DIR "/examples/fpga/vhdl/" + entity + ".vhd", "tb.vhd"});
    EXPECT_EQ(simulation.complaints, "");
    EXPECT_EQ(Listing(simulation.printed), Listing(Expected(row, example.values, example.latency)));
  }
}

TEST(FpgaDdsTest, VhdlDdsPlaysTheTable) {
  for (const DdsRow& row : kRows) {
    SCOPED_TRACE(row.name);
    ExpectVhdlPlays(row, FullTable(row), "dds", "");
  }
}

TEST(FpgaDdsTest, VhdlQuarterWaveDdsPlaysTheFullTable) {
#ifndef MORVANE_ANALYSIS
  GTEST_SKIP() << "this build's morvane-table has no --quarter";
#endif
  for (const DdsRow& row : kRows) {
    SCOPED_TRACE(row.name);
    const Example example = QuarterTable(row);
    ExpectVhdlPlays(row, example, "dds_quarter", ", MID => " + std::to_string(example.values[0]));
  }
}

}  // namespace
}  // namespace examples
