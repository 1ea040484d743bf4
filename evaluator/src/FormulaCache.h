// The last formula text compiled, kept by its exact bytes: a request calls
// F_von_X 256 times with the same text, so it is compiled once.
#ifndef MATHFUNC_FORMULACACHE_H
#define MATHFUNC_FORMULACACHE_H

#include <optional>
#include <string>

#include "Program.h"

namespace mathfunc {

class FormulaCache {
 public:
  // The compiled form of the length-prefixed text, or empty for a syntax error.
  // Reads the length byte and exactly that many bytes after it.
  const std::optional<Program>& Get(const unsigned char* formel);

 private:
  std::string text_;
  std::optional<Program> program_;
  bool valid_ = false;
};

}  // namespace mathfunc

#endif
