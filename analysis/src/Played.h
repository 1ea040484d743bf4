// SPDX-License-Identifier: MIT
#pragma once
// The played table from T and D, in the element type its user needs: whole
// numbers for a caller, doubles for the transform.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace analysis {

// P[i 2^F + r] = T[i] + floor((r D[i] + 2^(F-1)) / 2^F) for the F that is
// played (0: T itself). |r D[i]| < 2^16 2^24, so the sum fits 64 bits, and
// the shift of a negative sum is arithmetic: the floor.
template <typename Value, typename Entry>
std::vector<Value> Played(std::size_t samples, int played_fraction_bits, Entry entry) {
  const std::size_t fractions = std::size_t{1} << played_fraction_bits;
  std::vector<Value> played(samples * fractions);
  const std::int64_t half =
      played_fraction_bits == 0 ? 0 : std::int64_t{1} << (played_fraction_bits - 1);
  for (std::size_t i = 0, j = 0; i < samples; ++i) {
    const auto [value, difference] = entry(i);
    for (std::size_t r = 0; r < fractions; ++r, ++j) {
      const std::int64_t step =
          (static_cast<std::int64_t>(r) * difference + half) >> played_fraction_bits;
      played[j] = static_cast<Value>(value + step);
    }
  }
  return played;
}

// From the whole tables.
template <typename Value>
std::vector<Value> Played(std::span<const std::int32_t> table,
                          std::span<const std::int32_t> differences, int played_fraction_bits) {
  struct Pair {
    std::int32_t value, difference;
  };
  return Played<Value>(table.size(), played_fraction_bits, [&](std::size_t i) {
    return Pair{table[i], differences[i]};
  });
}

}  // namespace analysis
