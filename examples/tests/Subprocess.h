#pragma once
// Running a tool (assembler, compiler, simulator) from a test.

#include <filesystem>
#include <string>
#include <vector>

namespace examples {

struct ProgramRun {
  int exit_code = -1;  // -1 when the program did not end by itself
  std::string out;
  std::string err;
};

// Runs argv[0] with `argv` in `directory`, no shell in between, and returns
// what it wrote to standard output and standard error.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& directory);

}  // namespace examples
