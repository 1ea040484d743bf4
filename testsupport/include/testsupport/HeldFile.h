// SPDX-License-Identifier: MIT
#pragma once
// Another program at work on a file while a tool runs.

#include <cstdint>
#include <filesystem>

namespace testsupport {

// Holds `file` open for writing until destroyed, as an editor does: on Linux
// under a write lock, which binds other processes only, so a child that the
// test starts meets it; on Windows sharing reading only, so that another
// writer gets the sharing violation (32).
class HeldForWriting {
 public:
  explicit HeldForWriting(const std::filesystem::path& file);
  ~HeldForWriting();
  HeldForWriting(const HeldForWriting&) = delete;
  HeldForWriting& operator=(const HeldForWriting&) = delete;

  bool Holds() const { return holds_; }

 private:
  std::intptr_t handle_ = -1;  // a descriptor on Linux, a HANDLE on Windows
  bool holds_ = false;
};

}  // namespace testsupport
