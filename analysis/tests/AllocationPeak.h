// SPDX-License-Identifier: MIT
#pragma once
// The most memory that operator new had handed out at once while one of
// these lived, counted by the test program's own operator new and delete
// (AllocationPeak.cpp; not on Windows, where a DLL keeps its own).

#include <cstddef>

namespace analysis::testing {

class AllocationPeak {
 public:
  AllocationPeak();
  AllocationPeak(const AllocationPeak&) = delete;
  AllocationPeak& operator=(const AllocationPeak&) = delete;

  // Bytes above what was held when this was made.
  std::size_t Bytes() const;

 private:
  std::size_t start_;
};

}  // namespace analysis::testing
