// SPDX-License-Identifier: MIT
#pragma once
// Another program at work on the table file while a request runs. On Linux
// it is a child process. On Windows it is this process: sharing is checked
// per open handle there, so a handle of this process meets the request's as
// another program's would.

#include <filesystem>
#include <functional>

#include "testsupport/HeldFile.h"

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace table::testing {

// Holds `file` open for writing until destroyed, as an editor does: on Linux
// with a write lock, on Windows sharing reading only.
#ifdef _WIN32
using OtherWriter = testsupport::HeldForWriting;
#else
class OtherWriter {
 public:
  explicit OtherWriter(const std::filesystem::path& file);
  ~OtherWriter();
  OtherWriter(const OtherWriter&) = delete;
  OtherWriter& operator=(const OtherWriter&) = delete;

  bool Holds() const { return child_ > 0; }

 private:
  pid_t child_ = -1;  // the process that holds the file
  int release_ = -1;  // it lets go when this end of a pipe is closed
};
#endif  // _WIN32

// Runs `work` as another program and gives back its result, 0 to 255.
int RunAsOtherProgram(const std::function<int()>& work);

}  // namespace table::testing
