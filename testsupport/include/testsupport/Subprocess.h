#pragma once
// Running a program (our own tools, an assembler, a compiler, a simulator)
// from a test.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct ProgramRun {
  int exit_code = -1;  // -1 when the program did not end by itself
  std::string out;
  std::string err;
};

// Runs argv[0] with `argv` in `directory`, no shell in between, with `input`
// on its standard input, and returns what it wrote to standard output and
// standard error.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                      std::string_view input = {});

}  // namespace testsupport
