// SPDX-License-Identifier: MIT
#pragma once
// Writes that take fewer bytes than they are given, as the system may: the
// rest is offered again, and a write that takes nothing at all is a full disk
// rather than a reason to offer the same bytes for ever.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "table/IoErrors.h"

namespace table::testing {

// What each write takes in turn, at most, of the bytes it is given; beyond
// the list, all of them.
class WriteSizes {
 public:
  WriteSizes() = default;
  explicit WriteSizes(std::vector<std::size_t> sizes) : sizes_(std::move(sizes)) {}

  std::size_t Take(std::size_t count) {
    if (next_ >= sizes_.size()) return count;
    return std::min(count, sizes_[next_++]);
  }

 private:
  std::vector<std::size_t> sizes_;
  std::size_t next_ = 0;
};

struct ShortWrite {
  const char* name;
  std::vector<std::size_t> sizes;
  int code;               // 0: the new table is put in place
  std::ptrdiff_t writes;  // the writes that the request makes
};

// The table file takes 11 writes when each takes all it is given: ten full
// buffers and the rest at the close.
inline const ShortWrite kShortWrites[] = {
    {"parts only: each rest is offered again", {100, 1}, 0, 13},
    {"the first takes nothing", {0}, win::kDiskFull, 1},
    {"a part, then nothing", {100, 0}, win::kDiskFull, 2},
    {"the rest at the close takes nothing",
     {128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 0},
     win::kDiskFull,
     11},
};

}  // namespace table::testing
