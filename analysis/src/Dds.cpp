// SPDX-License-Identifier: MIT
#include "analysis/Dds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "analysis/Figures.h"
#include "analysis/Spectrum.h"

namespace analysis {

std::uint64_t DdsPeriod(int accumulator_bits, std::uint32_t step) {
  // gcd(W, 2^A) is the lowest set bit of W (W < 2^A).
  return (std::uint64_t{1} << accumulator_bits) >> std::countr_zero(step);
}

DdsFigures AnalyseDds(const DdsSettings& dds, std::span<const std::int32_t> values) {
  const std::uint64_t period = DdsPeriod(dds.accumulator_bits, dds.step);
  DdsFigures figures;
  figures.period_samples = period;
  figures.f_out_hz =
      dds.clock_hz * std::ldexp(static_cast<double>(dds.step), -dds.accumulator_bits);

  std::vector<double> played(static_cast<std::size_t>(period));
  for (std::uint64_t n = 0; n < period; ++n) {
    played[static_cast<std::size_t>(n)] = values[DdsEntry(n, dds, values.size())];
  }
  const std::vector<double> power = HalfPowerSpectrum(played);

  // W / gcd(W, 2^A) cycles in one period; odd, so never P/2 unless P = 2.
  const std::uint64_t cycles = dds.step >> std::countr_zero(dds.step);
  const std::uint64_t fundamental = std::min(cycles, period - cycles);
  double largest = 0;
  std::uint64_t worst = 0;
  for (std::uint64_t m = 1; m < power.size(); ++m) {
    if (m != fundamental && (worst == 0 || power[m] > largest)) {
      largest = power[m];
      worst = m;
    }
  }
  figures.sfdr_db = Decibels(power[fundamental], largest);
  if (worst != 0) {
    figures.worst_spur_hz = dds.clock_hz * static_cast<double>(worst) / static_cast<double>(period);
  }
  return figures;
}

}  // namespace analysis
