// SPDX-License-Identifier: MIT
#include "FormulaCache.h"

#include <cstring>

#include "Compiler.h"

namespace mathfunc {

// Compares the stored text with the length byte and the bytes after it, compiling only when they
// differ; the returned reference shows the new program after the next differing text.
const std::optional<Program>& FormulaCache::Get(const unsigned char* formula) {
  const std::size_t length = formula[0];
  const char* bytes = reinterpret_cast<const char*>(formula + 1);
  if (program_matches_text_ && text_.size() == length &&
      std::memcmp(text_.data(), bytes, length) == 0) {
    return program_;
  }
  program_matches_text_ = false;
  text_.assign(bytes, length);
  program_ = Compile(text_);
  program_matches_text_ = true;
  return program_;
}

}  // namespace mathfunc
