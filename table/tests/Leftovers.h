// SPDX-License-Identifier: MIT
#pragma once
// New files that runs leave beside the table file, and files that only look
// like them: which of them the next request removes.

#include <gtest/gtest.h>

#include <filesystem>

namespace table::testing {

struct Leftover {
  const char* name;
  bool held;  // by a run that is still writing it
  bool stays;
};

inline constexpr Leftover kLeftovers[] = {
    {".DDS-Tabelle.txt.0123456789abcdef", false, false},
    {".DDS-Tabelle.txt.fedcba9876543210", true, true},
    {".DDS-Tabelle.txt.bak", false, true},
    // Upper-case digits, in a name that differs from the others in more than
    // case, which Windows does not tell apart.
    {".DDS-Tabelle.txt.00000000000000AB", false, true},
    {".DDS-Tabelle.txt.0123456789abcdef0", false, true},
    {".wave.inc.0123456789abcdef", false, true},
};

// After a request in `folder`: the leftovers that stay are there, the others gone.
inline void ExpectLeftoversThatStay(const std::filesystem::path& folder) {
  for (const Leftover& row : kLeftovers) {
    EXPECT_EQ(std::filesystem::exists(folder / row.name), row.stays) << row.name;
  }
}

}  // namespace table::testing
