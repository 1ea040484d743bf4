// SPDX-License-Identifier: MIT
#include "Sines.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace analysis {

// Fills the two small tables from which operator[] combines a sine by the addition theorem, and
// works out a single sine directly where no table is wanted.
double SineOfMultiple(int bits, unsigned long long i) {
  // pi i rounded once, then scaled exactly: the angle is within an ulp.
  return std::sin(std::ldexp(std::numbers::pi * static_cast<double>(i), -bits));
}

MultipleSines::MultipleSines(int bits, std::size_t count) {
  if (count == 0) return;
  // About half the index bits go to the low table: count = 5 has bit width 3, so stride is 4 and
  // highs is 2.
  stride_bits_ = static_cast<int>((std::bit_width(count) + 1) / 2);
  const std::size_t stride = std::size_t{1} << stride_bits_;
  const std::size_t highs = (count + stride - 1) / stride;
  const auto pair = [bits](std::size_t i) {
    const double angle = std::ldexp(std::numbers::pi * static_cast<double>(i), -bits);
    return Pair{std::sin(angle), std::cos(angle)};
  };
  // Filled to the whole stride even for a smaller count, since operator[] masks with low_.size() -
  // 1.
  for (std::size_t low = 0; low < stride; ++low) low_.push_back(pair(low));
  for (std::size_t high = 0; high < highs; ++high) high_.push_back(pair(high * stride));
}

}  // namespace analysis
