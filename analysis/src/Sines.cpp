// SPDX-License-Identifier: MIT
#include "Sines.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace analysis {

double SineOfMultiple(int bits, unsigned long long i) {
  // pi i rounded once, then scaled exactly: the angle is within an ulp.
  return std::sin(std::ldexp(std::numbers::pi * static_cast<double>(i), -bits));
}

std::vector<double> SinesOfMultiples(int bits, std::size_t count) {
  std::vector<double> sines(count);
  if (count == 0) return sines;
  // i = high * stride + low, stride a power of two near sqrt(count).
  const std::size_t stride = std::size_t{1} << ((std::bit_width(count) + 1) / 2);
  const std::size_t highs = (count + stride - 1) / stride;
  std::vector<double> low_sin(stride), low_cos(stride), high_sin(highs), high_cos(highs);
  for (std::size_t low = 0; low < stride; ++low) {
    const double angle = std::ldexp(std::numbers::pi * static_cast<double>(low), -bits);
    low_sin[low] = std::sin(angle);
    low_cos[low] = std::cos(angle);
  }
  for (std::size_t high = 0; high < highs; ++high) {
    const double angle = std::ldexp(std::numbers::pi * static_cast<double>(high * stride), -bits);
    high_sin[high] = std::sin(angle);
    high_cos[high] = std::cos(angle);
  }
  for (std::size_t high = 0, i = 0; high < highs; ++high) {
    for (std::size_t low = 0; low < stride && i < count; ++low, ++i) {
      sines[i] = high_sin[high] * low_cos[low] + high_cos[high] * low_sin[low];
    }
  }
  return sines;
}

}  // namespace analysis
