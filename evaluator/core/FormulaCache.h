// SPDX-License-Identifier: MIT
#pragma once
// The last formula text compiled, kept by its exact bytes: a request calls
// F_von_X 256 times with the same text, so it is compiled once.

#include <optional>
#include <string>

#include "Program.h"

namespace mathfunc {

class FormulaCache {
 public:
  // The compiled form of the length-prefixed text, or empty for a syntax error.
  // Reads the length byte and exactly that many bytes after it.
  const std::optional<Program>& Get(const unsigned char* formula);

 private:
  std::string text_;
  std::optional<Program> program_;
  // False while text_ and program_ may not belong together: before the first
  // text, and if compiling one threw half-way.
  bool program_matches_text_ = false;
};

}  // namespace mathfunc
