// SPDX-License-Identifier: MIT
#pragma once
// What a table is, as the analysis needs it: plain values, so any caller can
// hand its own table over.

#include <cstddef>
#include <cstdint>

namespace analysis {

struct Shape {
  std::size_t samples = 256;  // 2 .. 65536
  int bits = 8;               // 1 .. 16
  bool is_signed = false;

  // 0 .. 2^bits - 1, or -2^(bits-1) .. 2^(bits-1) - 1.
  std::int32_t Lowest() const { return is_signed ? -(std::int32_t{1} << (bits - 1)) : 0; }
  std::int32_t Highest() const {
    return is_signed ? (std::int32_t{1} << (bits - 1)) - 1 : (std::int32_t{1} << bits) - 1;
  }
};

}  // namespace analysis
