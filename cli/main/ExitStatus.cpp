// SPDX-License-Identifier: MIT
#include "ExitStatus.h"

#include "formats/Utf8.h"

namespace cli {
namespace {

constexpr std::size_t kWidth = 79;
constexpr std::string_view kIndent = "     ";

}  // namespace

std::string ExitStatusHelp() {
  std::string text = "Exit status:\n";
  for (const auto& [status, meaning] : kExitStatuses) {
    std::string line = "  " + std::to_string(Code(status)) + "  ";
    std::size_t begin = 0;
    while (begin < meaning.size()) {
      std::size_t end = meaning.find(' ', begin);
      if (end == std::string_view::npos) end = meaning.size();
      const std::string_view word = meaning.substr(begin, end - begin);
      // Columns, not bytes: the meanings hold a few two-byte UTF-8 letters.
      if (formats::Utf8Columns(line) + 1 + formats::Utf8Columns(word) > kWidth &&
          line.size() > kIndent.size() + 3) {
        text += line + "\n";
        line = std::string(kIndent);
      } else if (begin > 0) {
        line += ' ';
      }
      line += word;
      begin = end + 1;
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace cli
