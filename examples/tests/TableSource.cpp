// SPDX-License-Identifier: MIT
// The tables come from morvane-table, run in the folder as a build script runs
// it, with the names it writes by default.
#include "TableSource.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"

namespace examples {
namespace {

// `written` is never passed to the program: it must equal the file name the program picks by
// default for `format`, or the returned path names no file.
std::filesystem::path RunMorvaneTable(const std::filesystem::path& directory,
                                      const std::string& formula, const std::string& title,
                                      const std::vector<std::string>& format, const char* written) {
  std::vector<std::string> argv = {MORVANE_TABLE, "--formula", formula, "--title", title};
  argv.insert(argv.end(), format.begin(), format.end());
  const testsupport::ProgramRun run = testsupport::RunProgram(argv, directory);
  // Also throws for -1, a program that did not end by itself; the message may then be empty.
  if (run.exit_code != 0) throw std::runtime_error(run.err);
  return directory / written;
}

}  // namespace

std::filesystem::path WriteAsmTable(const std::filesystem::path& directory,
                                    const std::string& formula, const std::string& title) {
  // No --format argument, so this relies on asm being the program's default.
  return RunMorvaneTable(directory, formula, title, {}, "DDS-Tabelle.txt");
}

std::filesystem::path WriteCTable(const std::filesystem::path& directory,
                                  const std::string& formula, const std::string& title) {
  return RunMorvaneTable(directory, formula, title, {"--format", "c"}, "DDS-Tabelle.h");
}

Table ReadAsmTable(const std::filesystem::path& file) {
  std::istringstream lines(testsupport::ReadFile(file));
  Table values{};
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line);) {
    // True only for a prefix at position 0, so a "$" in the title's comment line is not taken for
    // a value.
    if (line.rfind(".db ", 0) != 0) continue;
    for (std::size_t at = line.find('$'); at != std::string::npos; at = line.find('$', at + 1)) {
      // Checked before the store, so a 257th value throws instead of writing past the array.
      if (count == values.size())
        throw std::runtime_error("more than 256 values in " + file.string());
      // Exactly two digits are read: "$1F" gives "1F", stored as 31.
      values[count++] = static_cast<std::uint8_t>(std::stoi(line.substr(at + 1, 2), nullptr, 16));
    }
  }
  // Without this a short table would pass with zeros at its end, from `values{}`.
  if (count != values.size()) throw std::runtime_error("fewer than 256 values in " + file.string());
  return values;
}

}  // namespace examples
