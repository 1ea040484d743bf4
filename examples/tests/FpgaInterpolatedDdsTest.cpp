// SPDX-License-Identifier: MIT
// The interpolating DDS examples of docs/targets.md (dds_interpolated and
// dds_interpolated_quarter, in Verilog and VHDL), simulated with the tables
// that morvane-table writes: after clock c the sample is what the rule of
// docs/targets.md gives at the phase (c - 2) * step mod 2^A, worked out
// here from the words of the files, T[i] + floor((r D[i] + 2^(F-1)) / 2^F)
// with i the phase's top K bits and r the next F.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FpgaRun.h"
#include "Listing.h"
#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"

namespace examples {
namespace {

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr std::uint64_t kLatency = 2;

struct DdsRow {
  const char* name;
  int accumulator_bits;  // A
  int table_bits;        // K: 2^K entries
  int bits;              // B
  int fraction_bits;     // F
  bool is_signed;
  std::uint64_t step;  // below 2^A
  int clocks;
  bool sawtooth;  // a sawtooth, whose jump needs a difference wider than B; else a sine
};

// Rows with a step of 1 and at least 2^A + 2 clocks play every entry with
// every fraction that the phase reaches; one has fewer phase bits than
// K + F, one the most fraction bits.
const DdsRow kRows[] = {
    {"7-bit phase, 16 x 8 bits, 3 fraction bits: every entry and fraction", 7, 4, 8, 3, false, 1,
     300, false},
    {"9-bit phase, 64 x 10 bits signed, 5 fraction bits of which the phase has 3", 9, 6, 10, 5,
     true, 1, 600, false},
    {"32-bit phase, 256 x 18 bits signed, 9 fraction bits, backwards", 32, 8, 18, 9, true,
     0xF0E1D2C3, 400, false},
    {"12-bit phase, 8 x 4 bits, 16 fraction bits", 12, 3, 4, 16, false, 0x025, 300, false},
    {"10-bit phase, 32 x 8-bit sawtooth: a difference of 9 bits", 10, 5, 8, 5, false, 1, 1100,
     true},
};

std::string Formula(const DdsRow& row) {
  if (row.sawtooth) return "X * 128 / Pi";
  const std::int64_t amplitude = (std::int64_t{1} << (row.bits - 1)) - 1;
  return row.is_signed
             ? std::to_string(amplitude) + " * Sin (X)"
             : std::to_string(amplitude + 1) + " + " + std::to_string(amplitude) + " * Sin (X)";
}

// The midpoint of the tool's sine: 0, or 2^(B-1) for the unsigned one.
std::int64_t Midpoint(const DdsRow& row) {
  return row.is_signed ? 0 : std::int64_t{1} << (row.bits - 1);
}

// The whole numbers that a file holds as its words: hex lines after a "//"
// comment (verilog), or the VHDL constant's x"..." and "0101" literals.
std::vector<std::uint64_t> Words(const std::string& text, bool vhdl) {
  std::vector<std::uint64_t> words;
  if (vhdl) {
    const std::string aggregate = text.substr(text.find(":= ("));
    const std::regex literal("x\"([0-9A-F]+)\"|\"([01]+)\"");
    for (auto it = std::sregex_iterator(aggregate.begin(), aggregate.end(), literal);
         it != std::sregex_iterator(); ++it) {
      words.push_back((*it)[1].matched ? std::stoull((*it)[1], nullptr, 16)
                                       : std::stoull((*it)[2], nullptr, 2));
    }
    return words;
  }
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("//")) words.push_back(std::stoull(line, nullptr, 16));
  }
  return words;
}

std::int64_t SignExtended(std::uint64_t word, int bits) {
  const auto value = static_cast<std::int64_t>(word);
  return word >= (std::uint64_t{1} << (bits - 1)) ? value - (std::int64_t{1} << bits) : value;
}

// What the tool wrote for `row`: T and D as whole numbers, from its files,
// and D's width, from its report.
struct Tables {
  std::vector<std::int64_t> table, differences;
  int difference_bits = 0;
};

Tables ToolTables(const DdsRow& row, bool quarter, bool vhdl, const std::filesystem::path& dir) {
  const std::string file = vhdl ? "DDS-Tabelle.vhd" : "DDS-Tabelle.mem";
  std::vector<std::string> args = {MORVANE_TABLE,
                                   "--formula",
                                   Formula(row),
                                   "--title",
                                   "Sinus",
                                   "--samples",
                                   std::to_string(std::size_t{1} << row.table_bits),
                                   "--bits",
                                   std::to_string(row.bits),
                                   "--interpolate",
                                   std::to_string(row.fraction_bits),
                                   "--format",
                                   vhdl ? "vhdl" : "verilog",
                                   "--output",
                                   file,
                                   "--report",
                                   "json"};
  if (row.is_signed) args.push_back("--signed");
  if (quarter) args.push_back("--quarter");
  const testsupport::ProgramRun run = testsupport::RunProgram(args, dir);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::smatch bits = [&run] {
    std::smatch match;
    std::regex_search(run.out, match, std::regex("\"difference_bits\": ([0-9]+)"));
    return match;
  }();
  Tables tables;
  if (bits.empty()) {
    ADD_FAILURE() << "no difference_bits in " << run.out;
    return tables;
  }
  tables.difference_bits = std::stoi(bits[1]);
  for (const std::uint64_t word : Words(ReadFile(dir / file), vhdl)) {
    tables.table.push_back(row.is_signed ? SignExtended(word, row.bits)
                                         : static_cast<std::int64_t>(word));
  }
  const std::string differences = vhdl ? "DDS-Tabelle-diff.vhd" : "DDS-Tabelle-diff.mem";
  for (const std::uint64_t word : Words(ReadFile(dir / differences), vhdl)) {
    tables.differences.push_back(SignExtended(word, tables.difference_bits));
  }
  return tables;
}

// (T[i], D[i]) for every i, read as the synthesizer reads them: from the
// whole tables, or from the quarters mirrored.
std::vector<std::pair<std::int64_t, std::int64_t>> Entries(const DdsRow& row, const Tables& tables,
                                                           bool quarter) {
  const std::size_t n = std::size_t{1} << row.table_bits;
  std::vector<std::pair<std::int64_t, std::int64_t>> entries;
  for (std::size_t i = 0; i < n; ++i) {
    if (!quarter) {
      entries.emplace_back(tables.table[i], tables.differences[i]);
      continue;
    }
    const std::size_t words = n / 4, r = i % words;
    const bool second_quarter = (i / words) % 2 == 1, second_half = i >= n / 2;
    std::int64_t value = 0, difference = 0;
    if (!second_quarter) {
      value = r == 0 ? Midpoint(row) : tables.table[r - 1];
      difference = tables.differences[r];
    } else {
      value = tables.table[words - 1 - r];
      difference = -tables.differences[words - 1 - r];
    }
    if (second_half) {
      value = 2 * Midpoint(row) - value;
      difference = -difference;
    }
    entries.emplace_back(value, difference);
  }
  return entries;
}

// The differences are what the docs define, D[i] = T[i+1] - T[i] wrapping,
// for the whole table that the entries give.
void ExpectDifferencesOfTheTable(
    const std::vector<std::pair<std::int64_t, std::int64_t>>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ASSERT_EQ(entries[i].second, entries[(i + 1) % entries.size()].first - entries[i].first)
        << "D[" << i << "]";
  }
}

// The sample after each clock, in its B bits: 0 before the first.
std::vector<std::int64_t> Expected(
    const DdsRow& row, const std::vector<std::pair<std::int64_t, std::int64_t>>& entries) {
  const int a = row.accumulator_bits, k = row.table_bits, f = row.fraction_bits;
  const std::uint64_t mask = (std::uint64_t{1} << a) - 1;
  std::vector<std::int64_t> samples;
  for (std::uint64_t c = 1; c <= static_cast<std::uint64_t>(row.clocks); ++c) {
    if (c < kLatency) {
      samples.push_back(0);
      continue;
    }
    const std::uint64_t phase = ((c - kLatency) * row.step) & mask;
    const std::uint64_t i = phase >> (a - k);
    // The F bits below i; where the phase ends first, zeros below it.
    const std::uint64_t below = phase & ((std::uint64_t{1} << (a - k)) - 1);
    const std::uint64_t r = a - k >= f ? below >> (a - k - f) : below << (f - (a - k));
    const auto [value, difference] = entries[i];
    const std::int64_t numerator = static_cast<std::int64_t>(r) * difference + (1 << (f - 1));
    const std::int64_t denominator = std::int64_t{1} << f;
    // The floor of the quotient, written without a shift.
    std::int64_t quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0) --quotient;
    samples.push_back((value + quotient) & ((std::int64_t{1} << row.bits) - 1));
  }
  return samples;
}

std::string VerilogBench(const DdsRow& row, bool quarter, int difference_bits) {
  std::string parameters = ".A(" + std::to_string(row.accumulator_bits) + "), .K(" +
                           std::to_string(row.table_bits) + "), .B(" + std::to_string(row.bits) +
                           "), .F(" + std::to_string(row.fraction_bits) + "), .DB(" +
                           std::to_string(difference_bits) + ")";
  if (quarter) {
    parameters += ", .MID(" + std::to_string(row.bits) + "'h" +
                  HexDigits(static_cast<std::uint64_t>(Midpoint(row)), row.bits) + ")";
  }
  return examples::VerilogBench({quarter ? "dds_interpolated_quarter" : "dds_interpolated",
                                 parameters, row.accumulator_bits, row.step, row.bits,
                                 static_cast<std::uint64_t>(row.clocks)});
}

std::string VhdlBench(const DdsRow& row, bool quarter) {
  std::string generics = "A => " + std::to_string(row.accumulator_bits) + ", K => " +
                         std::to_string(row.table_bits) + ", F => " +
                         std::to_string(row.fraction_bits);
  if (quarter) generics += ", MID => " + std::to_string(Midpoint(row));
  return examples::VhdlBench({quarter ? "dds_interpolated_quarter" : "dds_interpolated", generics,
                              row.accumulator_bits, row.step, row.bits,
                              static_cast<std::uint64_t>(row.clocks)});
}

void ExpectVerilogPlays(const DdsRow& row, bool quarter) {
  TempDir dir;
  const Tables tables = ToolTables(row, quarter, false, dir.path());
  const auto entries = Entries(row, tables, quarter);
  ExpectDifferencesOfTheTable(entries);
  WriteFile(dir.path() / "tb.v", VerilogBench(row, quarter, tables.difference_bits));
  const std::string module = quarter ? "dds_interpolated_quarter" : "dds_interpolated";
  const Simulation simulation = SimulateVerilog(
      dir.path(), {MORVANE_SOURCE_DIR "/examples/fpga/verilog/" + module + ".v", "tb.v"});
  EXPECT_EQ(simulation.complaints, "");
  EXPECT_EQ(Listing(simulation.printed), Listing(Expected(row, entries)));
}

void ExpectVhdlPlays(const DdsRow& row, bool quarter) {
  const std::string entity = quarter ? "dds_interpolated_quarter" : "dds_interpolated";
  for (const char* standard : kVhdlStandards) {
    SCOPED_TRACE(standard);
    TempDir dir;
    const Tables tables = ToolTables(row, quarter, true, dir.path());
    const auto entries = Entries(row, tables, quarter);
    ExpectDifferencesOfTheTable(entries);
    WriteFile(dir.path() / "tb.vhd", VhdlBench(row, quarter));
    const Simulation simulation =
        SimulateVhdl(dir.path(), standard,
                     {"DDS-Tabelle.vhd", "DDS-Tabelle-diff.vhd",
                      MORVANE_SOURCE_DIR "/examples/fpga/vhdl/" + entity + ".vhd", "tb.vhd"});
    EXPECT_EQ(simulation.complaints, "");
    EXPECT_EQ(Listing(simulation.printed), Listing(Expected(row, entries)));
  }
}

TEST(FpgaInterpolatedDdsTest, VerilogPlaysTheRule) {
  for (const DdsRow& row : kRows) {
    SCOPED_TRACE(row.name);
    ExpectVerilogPlays(row, false);
    if (!row.sawtooth) ExpectVerilogPlays(row, true);
  }
}

TEST(FpgaInterpolatedDdsTest, VhdlPlaysTheRule) {
  for (const DdsRow& row : kRows) {
    SCOPED_TRACE(row.name);
    ExpectVhdlPlays(row, false);
    if (!row.sawtooth) ExpectVhdlPlays(row, true);
  }
}

}  // namespace
}  // namespace examples
