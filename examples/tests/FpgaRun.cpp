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
  if (run.exit_code == 0 && run.out.empty() && run.err.empty()) return {};
  return std::string(tool) + " (exit " + std::to_string(run.exit_code) + "): " + run.out + run.err;
}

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

Simulation SimulateVerilog(const std::filesystem::path& directory,
                           const std::vector<std::string>& sources) {
  const ProgramRun build =
      RunProgram(Command({IVERILOG, "-Wall", "-o", "tb.vvp"}, sources), directory);
  if (std::string complaints = Complaints("iverilog", build); !complaints.empty()) {
    return {complaints, {}};
  }
  return Printed("vvp", RunProgram({VVP, "-n", "tb.vvp"}, directory));
}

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

}  // namespace examples
