// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cli {

// A file name of the command line, UTF-8 on every host, as a path: made from
// plain chars, a path on Windows would read it in the ANSI code page.
inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::u8string(utf8.begin(), utf8.end());
}

}  // namespace cli
