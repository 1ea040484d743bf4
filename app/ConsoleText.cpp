// SPDX-License-Identifier: MIT
#include "ConsoleText.h"

#include <cstdio>

// Through stdio: <iostream> would set up its streams at every start.
void WriteConsoleText(ConsoleStream stream, std::string_view text) {
  std::FILE* file = stream == ConsoleStream::kOutput ? stdout : stderr;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fflush(file);
}
