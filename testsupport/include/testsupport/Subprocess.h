// SPDX-License-Identifier: MIT
#pragma once
// Running a program (our own tools, an assembler, a compiler, a simulator)
// from a test.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct ProgramRun {
  // -1 when the program did not end by itself (Linux: a signal); Windows
  // gives every end a code, a crash its exception code.
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs argv[0] with `argv` in `directory`, no shell in between, with `input`
// on its standard input, and returns what it wrote to standard output and
// standard error. On Windows `argv` and `directory` go over in UTF-16, made
// from UTF-8; Linux passes the bytes on as they are.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                      std::string_view input = {});

}  // namespace testsupport
