// SPDX-License-Identifier: MIT
#pragma once
// The DFT summed term by term in long double, O(N^2): the reference that the
// figures from the FFT are held against. The twiddles come from the double
// cos and sin of km mod N, so each is within an ulp of a double and no error
// grows with k m.

#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace analysis::testing {

// |X_m|^2 for m = 0 .. N/2.
inline std::vector<long double> DirectPower(std::span<const long double> x) {
  const std::size_t n = x.size();
  std::vector<long double> cosines(n), sines(n);
  for (std::size_t j = 0; j < n; ++j) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(n);
    cosines[j] = std::cos(angle);
    sines[j] = std::sin(angle);
  }
  std::vector<long double> power(n / 2 + 1);
  for (std::size_t m = 0; m < power.size(); ++m) {
    long double re = 0, im = 0;
    std::size_t j = 0;  // k m mod N
    for (std::size_t k = 0; k < n; ++k) {
      re += x[k] * cosines[j];
      im -= x[k] * sines[j];
      j = (j + m) % n;
    }
    power[m] = re * re + im * im;
  }
  return power;
}

// 10 log10 of a positive ratio, through double (no x87 logarithm).
inline double DirectDecibels(long double ratio) {
  return 10 * std::log10(static_cast<double>(ratio));
}

}  // namespace analysis::testing
