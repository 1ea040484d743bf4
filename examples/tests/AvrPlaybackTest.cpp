// SPDX-License-Identifier: MIT
// The example programs on a simulated ATmega8: built from a table file or
// header, they must write every entry of the table to PORTB, in order, period
// after period, at a steady number of cycles per sample.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Listing.h"
#include "TableSource.h"
#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"

namespace examples {
namespace {

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::TempDir;

// The loops' lengths, as their sources and docs/avr.md state them.
constexpr std::uint64_t kAsmCyclesPerSample = 9;
constexpr std::uint64_t kCCyclesPerSample = 15;  // avr-gcc 5.4, -Os

const std::filesystem::path kExamples = std::filesystem::path(MORVANE_SOURCE_DIR) / "examples";

struct Waveform {
  const char* name;
  const char* formula;
  const char* title;
};

// Titles with bytes that a comment must hold: a Windows-1252 letter, "*/", "/*", ";".
const Waveform kWaveforms[] = {
    {"Sine", "128 + 127 * Sin (X)", "Sinustabelle"},
    {"FullRangeSine", "127.5 + 127.5 * Sin(X)", "Sinus; 0 bis 255"},
    {"Square", "255 * (1 - Floor(X / Pi + 1/256))", "Rechteck */ 50 % /*"},
    {"Sawtooth", "X * 128 / Pi", "Sägezahn"},
};

void PrintTo(const Waveform& waveform, std::ostream* out) {
  *out << waveform.formula;
}

struct PortWrite {
  std::uint64_t cycle;
  int value;
};

// Plays `firmware` for two periods of the table.
std::vector<PortWrite> Record(const std::filesystem::path& firmware) {
  const ProgramRun run =
      RunProgram({AVR_PORT_RECORDER, firmware.string(), "512"}, firmware.parent_path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  std::istringstream lines(run.out);
  std::vector<PortWrite> writes;
  for (PortWrite write{}; lines >> write.cycle >> std::hex >> write.value >> std::dec;) {
    writes.push_back(write);
  }
  return writes;
}

void ExpectPlaysTwice(const std::vector<PortWrite>& writes, const Table& table,
                      std::uint64_t cycles_per_sample) {
  std::vector<int> played;
  std::set<std::uint64_t> gaps;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    played.push_back(writes[i].value);
    if (i > 0) gaps.insert(writes[i].cycle - writes[i - 1].cycle);
  }
  std::vector<int> expected(table.begin(), table.end());
  expected.insert(expected.end(), table.begin(), table.end());
  EXPECT_EQ(Listing(played), Listing(expected));
  EXPECT_EQ(gaps, std::set<std::uint64_t>{cycles_per_sample});
}

class AvrPlaybackTest : public ::testing::TestWithParam<Waveform> {
 protected:
  TempDir dir;
};

TEST_P(AvrPlaybackTest, Assembler) {
  const Waveform& wave = GetParam();
  const Table table = ReadAsmTable(WriteAsmTable(dir.path(), wave.formula, wave.title));
  std::filesystem::copy_file(kExamples / "avr-asm" / "dds.asm", dir.path() / "dds.asm");

  // avra has no -Werror: anything on standard error, a warning too, fails.
  const ProgramRun build = RunProgram({AVRA, "dds.asm"}, dir.path());
  ASSERT_EQ(build.exit_code, 0) << build.out << build.err;
  EXPECT_EQ(build.err, "");
  ExpectPlaysTwice(Record(dir.path() / "dds.hex"), table, kAsmCyclesPerSample);
}

TEST_P(AvrPlaybackTest, C) {
  const Waveform& wave = GetParam();
  const Table table = ReadAsmTable(WriteAsmTable(dir.path(), wave.formula, wave.title));
  WriteCTable(dir.path(), wave.formula, wave.title);
  std::filesystem::copy_file(kExamples / "avr-c" / "dds.c", dir.path() / "dds.c");

  const ProgramRun build =
      RunProgram({AVR_GCC, "-mmcu=atmega8", "-Os", "-std=c11", "-Wall", "-Wextra", "-Wpedantic",
                  "-Werror", "-o", "dds.elf", "dds.c"},
                 dir.path());
  ASSERT_EQ(build.exit_code, 0) << build.err;
  EXPECT_EQ(build.err, "");

  // The table sits at a 256-byte boundary in flash.
  const ProgramRun symbols = RunProgram({AVR_NM, "dds.elf"}, dir.path());
  const std::size_t at = symbols.out.find(" T dds_tabelle\n");
  ASSERT_NE(at, std::string::npos) << symbols.out;
  const std::size_t line_end = symbols.out.rfind('\n', at);
  const std::size_t line = line_end == std::string::npos ? 0 : line_end + 1;
  const unsigned long address = std::stoul(symbols.out.substr(line, at - line), nullptr, 16);
  EXPECT_EQ(address % 256, 0u) << std::hex << address;

  ExpectPlaysTwice(Record(dir.path() / "dds.elf"), table, kCCyclesPerSample);
}

INSTANTIATE_TEST_SUITE_P(Waveforms, AvrPlaybackTest, ::testing::ValuesIn(kWaveforms),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace examples
