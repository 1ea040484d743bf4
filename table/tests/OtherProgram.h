// SPDX-License-Identifier: MIT
#pragma once
// Another program at work on the table file while a request runs. On Linux
// it is a child process. On Windows it is this process: sharing is checked
// per open handle there, so a handle of this process meets the request's as
// another program's would.

#include <filesystem>
#include <functional>
#include <memory>

namespace table::testing {

// Holds `file` open for writing until destroyed, as an editor does (see
// testsupport::HeldForWriting), from another program.
class OtherWriter {
 public:
  explicit OtherWriter(const std::filesystem::path& file);
  ~OtherWriter();
  OtherWriter(const OtherWriter&) = delete;
  OtherWriter& operator=(const OtherWriter&) = delete;

  bool Holds() const;

 private:
  struct Hold;
  std::unique_ptr<Hold> hold_;
};

// Runs `work` as another program and gives back its result, 0 to 255.
int RunAsOtherProgram(const std::function<int()>& work);

}  // namespace table::testing
