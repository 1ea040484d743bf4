// SPDX-License-Identifier: MIT
#pragma once
// What the tests hold an interpolating synthesizer against: its output at
// one phase in whole numbers, as its hardware works it out, from the whole
// table or from the words of its quarters; and the width of a difference
// counted out.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace analysis::testing {

// (T[i], D[i]).
using Entry = std::pair<std::int64_t, std::int64_t>;

// From the whole table, D[i] = T[i+1] - T[i] with T[N] = T[0].
inline Entry WholeEntry(const std::vector<std::int32_t>& table, std::size_t i) {
  return {table[i], std::int64_t{table[(i + 1) % table.size()]} - table[i]};
}

// Read from a quarter's words by the synthesizer's address logic: bit k-1
// of i picks the half, bit k-2 the quarter, r is the rest; the second
// quarter reads word ~r and negates the difference, the second half turns
// both about the midpoint.
inline Entry QuarterWordsEntry(std::int32_t midpoint, const std::vector<std::int32_t>& words,
                               const std::vector<std::int32_t>& difference_words, std::size_t i) {
  const std::size_t quarter = words.size(), r = i % quarter;
  Entry entry;
  if ((i / quarter) % 2 == 0) {
    entry = {r == 0 ? midpoint : words[r - 1], difference_words[r]};
  } else {
    const std::size_t address = ~r & (quarter - 1);
    entry = {words[address], -std::int64_t{difference_words[address]}};
  }
  if (i / (2 * quarter) == 1) entry = {2 * std::int64_t{midpoint} - entry.first, -entry.second};
  return entry;
}

// The output at `phase` of an A-bit accumulator for a table of 2^k
// entries and F fraction bits: i the phase's top k bits, r the next F
// (zero where the phase has no bits), T[i] + floor((r D[i] + 2^(F-1)) / 2^F)
// with the floor of a whole quotient worked out without a shift.
template <typename EntryOf>
std::int64_t InterpolatedSample(int table_bits, int fraction_bits, int accumulator_bits,
                                std::uint64_t phase, EntryOf entry_of) {
  const std::uint64_t index = accumulator_bits >= table_bits
                                  ? phase >> (accumulator_bits - table_bits)
                                  : phase << (table_bits - accumulator_bits);
  const int below = accumulator_bits - table_bits - fraction_bits;  // phase bits under r
  const std::uint64_t fractions = std::uint64_t{1} << fraction_bits;
  std::uint64_t r = 0;
  if (accumulator_bits > table_bits) {
    r = below >= 0 ? (phase >> below) % fractions : (phase << -below) % fractions;
  }
  const auto [value, difference] = entry_of(static_cast<std::size_t>(index));
  const std::int64_t numerator =
      static_cast<std::int64_t>(r) * difference + static_cast<std::int64_t>(fractions / 2);
  const auto denominator = static_cast<std::int64_t>(fractions);
  std::int64_t quotient = numerator / denominator;  // toward zero
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  return value + quotient;
}

// The fewest bits w of two's complement, -2^(w-1) <= d < 2^(w-1), that hold
// every difference.
inline int CountedWidth(const std::vector<std::int64_t>& differences) {
  int bits = 1;
  for (const std::int64_t d : differences) {
    while (d < -(std::int64_t{1} << (bits - 1)) || d >= (std::int64_t{1} << (bits - 1))) ++bits;
  }
  return bits;
}

// The command line's sine in B bits: the formula 128 + 127 sin(X) (signed:
// 127 sin(X)), written for 8 bits, taken times 2^(B - 8), rounded half to
// even and limited to B bits.
inline std::vector<std::int32_t> FormulaSine(std::size_t samples, int bits, bool is_signed) {
  const double highest = is_signed ? std::ldexp(1.0, bits - 1) - 1 : std::ldexp(1.0, bits) - 1;
  const double lowest = is_signed ? -std::ldexp(1.0, bits - 1) : 0;
  std::vector<std::int32_t> values;
  for (std::size_t k = 0; k < samples; ++k) {
    const double x = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(samples);
    const double f = (is_signed ? 0 : 128) + 127 * std::sin(x);
    const double scaled = std::nearbyint(std::ldexp(f, bits - 8));
    values.push_back(static_cast<std::int32_t>(std::clamp(scaled, lowest, highest)));
  }
  return values;
}

}  // namespace analysis::testing
