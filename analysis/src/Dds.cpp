// SPDX-License-Identifier: MIT
#include "analysis/Dds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "analysis/Dft.h"
#include "analysis/Figures.h"

namespace analysis {
namespace {

// s_n for one period, the accumulator stepped rather than multiplied.
std::vector<double> Played(const DdsSettings& dds, std::span<const std::int32_t> values,
                           std::uint64_t period) {
  const std::uint64_t mask = (std::uint64_t{1} << dds.accumulator_bits) - 1;
  const std::uint64_t samples = values.size();
  std::vector<double> played(static_cast<std::size_t>(period));
  std::uint64_t phase = 0;
  for (double& s : played) {
    s = values[static_cast<std::size_t>((phase * samples) >> dds.accumulator_bits)];
    phase = (phase + dds.step) & mask;
  }
  return played;
}

}  // namespace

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

  const std::vector<double> power = HalfPowerSpectrum(Played(dds, values, period));

  // W / gcd(W, 2^A) cycles in one period; odd, so never P/2 unless P = 2.
  // Bins are indexed by size_t: the period, held in memory, fits one (on
  // 32-bit Windows too).
  const std::uint64_t cycles = dds.step >> std::countr_zero(dds.step);
  const auto fundamental = static_cast<std::size_t>(std::min(cycles, period - cycles));
  double largest = 0;
  std::size_t worst = 0;
  for (std::size_t m = 1; m < power.size(); ++m) {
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
