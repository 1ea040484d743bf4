// SPDX-License-Identifier: MIT
#pragma once
// What the FPGA tests share: a table file written through one of the FPGA
// formats, and a test bench "tb" built and run by Icarus Verilog or GHDL.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formats/TableFormat.h"

namespace examples {

void WriteTableFile(const std::filesystem::path& file, const formats::TableFormat& format,
                    std::u16string_view title, const formats::TableShape& shape,
                    const std::vector<std::int32_t>& values);

// The whole numbers that the test bench printed, one a line, and everything
// else the tools said: any word from building or analysing, anything on
// standard error, a failure, a line of the run that is no number (a
// warning). A test wants `complaints` empty.
struct Simulation {
  std::string complaints;
  std::vector<std::int64_t> printed;
};

// iverilog -Wall, then vvp, in `directory`.
Simulation SimulateVerilog(const std::filesystem::path& directory,
                           const std::vector<std::string>& sources);

// The VHDL standards that every VHDL file of the examples must pass.
inline constexpr const char* kVhdlStandards[] = {"--std=93", "--std=08"};

// ghdl -a and --elab-run under `standard` ("--std=93"), in `directory`.
Simulation SimulateVhdl(const std::filesystem::path& directory, const std::string& standard,
                        const std::vector<std::string>& sources);

// A test bench "tb" that clocks one of the examples' synthesizers `clocks`
// times at an A-bit `step` and prints each of its B-bit samples as a whole
// number. `parameters` are in the bench's language: ".A(32), .K(8)" for
// Verilog, "A => 32, K => 8" for VHDL.
struct Bench {
  std::string unit;
  std::string parameters;
  int accumulator_bits;
  std::uint64_t step;
  int sample_bits;
  std::uint64_t clocks;
};

std::string VerilogBench(const Bench& bench);
std::string VhdlBench(const Bench& bench);

// `value`'s low `bits` bits in hexadecimal digits, as many as they take.
std::string HexDigits(std::uint64_t value, int bits);

}  // namespace examples
