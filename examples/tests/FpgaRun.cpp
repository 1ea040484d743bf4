// SPDX-License-Identifier: MIT
#include "FpgaRun.h"

#include <sstream>

#include "table/TableWriter.h"
#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TableValues.h"

namespace examples {
namespace {

using testsupport::ProgramRun;
using testsupport::RunProgram;

// A tool that builds says nothing when all is well.
std::string Complaints(const char* tool, const ProgramRun& run) {
  // Exit status 0 is not enough: a warning that leaves the build successful still counts, and
  // comes back with the tool's name, the exit code and both output streams.
  if (run.exit_code == 0 && run.out.empty() && run.err.empty()) return {};
  return std::string(tool) + " (exit " + std::to_string(run.exit_code) + "): " + run.out + run.err;
}

// Reads a simulator's output as one decimal number a line. After a nonzero exit or any error
// output it parses nothing, so `printed` stays empty and `complaints` holds the whole output.
Simulation Printed(const char* tool, const ProgramRun& run) {
  Simulation simulation;
  if (run.exit_code != 0 || !run.err.empty()) {
    simulation.complaints = Complaints(tool, run);
    return simulation;
  }
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::size_t end = 0;
    try {
      // stoll stops at the first character that is no digit and throws when there is no number at
      // all. A line "12x" thus leaves 12 in `printed` and is also a complaint, while "x", which
      // Verilog prints for an unknown value, is only a complaint.
      simulation.printed.push_back(std::stoll(line, &end));
    } catch (const std::exception&) {
      end = 0;
    }
    if (end == 0 || end != line.size()) simulation.complaints += line + "\n";
  }
  return simulation;
}

std::vector<std::string> Command(std::vector<std::string> words,
                                 const std::vector<std::string>& sources) {
  words.insert(words.end(), sources.begin(), sources.end());
  return words;
}

}  // namespace

void WriteTableFile(const std::filesystem::path& file, const formats::TableFormat& format,
                    std::u16string_view title, const formats::TableShape& shape,
                    const std::vector<std::int32_t>& values) {
  testsupport::WriteFile(
      file, table::HeldTableText(format, title, shape, testsupport::SamplesOf(values)));
}

// Both programs run in `directory`, so tb.vvp and the relative names in `sources` are resolved
// there. A mere -Wall warning ends the run before vvp starts.
Simulation SimulateVerilog(const std::filesystem::path& directory,
                           const std::vector<std::string>& sources) {
  const ProgramRun build =
      RunProgram(Command({IVERILOG, "-Wall", "-o", "tb.vvp"}, sources), directory);
  if (std::string complaints = Complaints("iverilog", build); !complaints.empty()) {
    return {complaints, {}};
  }
  // With -n a $stop ends the simulation instead of waiting for input at a prompt.
  return Printed("vvp", RunProgram({VVP, "-n", "tb.vvp"}, directory));
}

// `sources` must be in dependency order, a package before the units that use it. The analysis
// leaves its library in `directory`, and the elaboration finds it there only under the same
// `standard`.
Simulation SimulateVhdl(const std::filesystem::path& directory, const std::string& standard,
                        const std::vector<std::string>& sources) {
  const ProgramRun analysis = RunProgram(Command({GHDL, "-a", standard}, sources), directory);
  if (std::string complaints = Complaints("ghdl -a", analysis); !complaints.empty()) {
    return {complaints, {}};
  }
  // numeric_std's own to_integer adds 1 to a 1-bit signed, where 1 does not
  // fit, and warns of it; a wrong word prints a wrong number anyway.
  return Printed(
      "ghdl --elab-run",
      RunProgram({GHDL, "--elab-run", standard, "tb", "--ieee-asserts=disable"}, directory));
}

std::string HexDigits(std::uint64_t value, int bits) {
  std::string hex;
  // Starts at the top digit's shift, rounding the width up to whole digits: 10 bits give shifts 8,
  // 4 and 0, so 0x25 becomes "025". `value` must fit in `bits`, since surplus bits within the top
  // digit are kept.
  for (int shift = (bits - 1) / 4 * 4; shift >= 0; shift -= 4) {
    hex += "0123456789ABCDEF"[(value >> shift) & 0xF];
  }
  return hex;
}

std::string VerilogBench(const Bench& bench) {
  const std::string a = std::to_string(bench.accumulator_bits);
  // `clk` starts at 0, so the first pass already makes a rising edge. The sample is printed one
  // time unit after that edge, when its registers have settled. The wire is unsigned, so a 4-bit
  // -7 prints as 9.
  return "module tb;\n"
         "  reg clk = 0;\n"
         "  wire [" +
         std::to_string(bench.sample_bits - 1) +
         ":0] sample;\n"
         "  integer c;\n"
         "  " +
         bench.unit + " #(" + bench.parameters + ") dut (.clk(clk), .step(" + a + "'h" +
         HexDigits(bench.step, bench.accumulator_bits) +
         "), .sample(sample));\n"
         "  initial begin\n"
         "    for (c = 0; c < " +
         std::to_string(bench.clocks) +
         "; c = c + 1) begin\n"
         "      #1 clk = 1;\n"
         "      #1 clk = 0;\n"
         "      $display(\"%0d\", sample);\n"
         "    end\n"
         "  end\n"
         "endmodule\n";
}

std::string VhdlBench(const Bench& bench) {
  // A bit string, which fits any A (a hexadecimal literal has four bits a digit).
  std::string step = "\"";
  // Highest bit first, to match the signal's downto range: step 0x025 with 12 bits becomes
  // "000000100101".
  for (int bit = bench.accumulator_bits - 1; bit >= 0; --bit) {
    step += ((bench.step >> bit) & 1) != 0 ? '1' : '0';
  }
  step += "\"";
  // Prints once a clock as the Verilog bench does, also unsigned; to_integer yields a natural,
  // which limits the sample to 31 bits. The last wait stops the process for good, and with no more
  // clock edges the simulation ends by itself.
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
         std::to_string(bench.accumulator_bits) + " - 1 downto 0) := " + step +
         ";\n"
         "  signal sample : std_logic_vector(" +
         std::to_string(bench.sample_bits - 1) +
         " downto 0);\n"
         "begin\n"
         "  dut : entity work." +
         bench.unit +
         "\n"
         "    generic map (" +
         bench.parameters +
         ")\n"
         "    port map (clk => clk, step => step, sample => sample);\n"
         "\n"
         "  process\n"
         "    variable l : line;\n"
         "  begin\n"
         "    for c in 1 to " +
         std::to_string(bench.clocks) +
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

}  // namespace examples
