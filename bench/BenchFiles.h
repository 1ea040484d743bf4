// SPDX-License-Identifier: MIT
#pragma once
// What the benchmarks that write files share: a scratch folder, and the
// host's calls without the waits for the disk.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "table/FileSystem.h"

namespace bench {

inline std::filesystem::path ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvane-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::perror("mkdtemp");
  return pattern;
}

// The host's calls with the two that wait for the disk left out.
class WithoutSync final : public table::HostFileSystem {
 public:
  int Fdatasync(int) override { return 0; }
  int Fsync(int) override { return 0; }
};

}  // namespace bench
