// SPDX-License-Identifier: MIT
#pragma once
// The files that a run writes (the table, the picture, the sound): checked
// before anything is written, written as their kind of file allows, and a
// failure told with the file's option, its name and a plain reason.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Utf8Path.h"

namespace cli {

// A failed output or standard stream; what() names it and says why, in the
// run's language.
class OutputFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "--plot 'p.svg': its folder does not exist"; `file` "-" is standard output.
// `code` is the Windows error number that table::IoFailure carries.
std::string FailureMessage(std::string_view option, std::string_view file, int code);

// The message for a failure of standard input.
std::string StandardInputFailureMessage(int code);

// Throws OutputFailure when `file` cannot become a file: a folder, or a name
// in a folder that does not exist.
void CheckOutputPlace(std::string_view option, std::string_view file);

// Whether `file` is something other than a plain file, such as /dev/null, a
// terminal or a pipe: there is nothing to replace safely, so it is written
// directly, once its bytes are complete.
bool IsWrittenDirectly(const std::filesystem::path& file);

// `bytes` written directly to `file`. Throws table::IoFailure.
void WriteDirectly(const std::filesystem::path& file, std::string_view bytes);

// `bytes` as the whole new content of `file`: replaced safely, or written
// directly when IsWrittenDirectly. Throws table::IoFailure.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace cli
