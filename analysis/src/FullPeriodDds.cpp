// SPDX-License-Identifier: MIT
#include "FullPeriodDds.h"

#include <algorithm>

#include "analysis/Dft.h"
#include "analysis/Limits.h"

namespace analysis {
namespace {

// The played samples, the transform and the scan, as shares of the time
// that a long period takes.
constexpr double kPlayedShare = 0.1;
constexpr double kTransformShare = 0.8;
constexpr std::size_t kProgressEvery = std::size_t{1} << 20;

std::vector<double> Played(std::span<const std::int32_t> values, int period_bits,
                           std::uint64_t odd_step, const std::function<void(double)>& progress) {
  const std::uint64_t period = std::uint64_t{1} << period_bits;
  std::vector<double> played(static_cast<std::size_t>(period));
  std::uint64_t phase = 0;
  for (std::size_t n = 0; n < played.size(); ++n) {
    // phase < 2^24 and N <= 2^16 or so: the product fits.
    played[n] = values[static_cast<std::size_t>((phase * values.size()) >> period_bits)];
    phase = (phase + odd_step) & (period - 1);
    if (progress && n % kProgressEvery == kProgressEvery - 1) {
      progress(kPlayedShare * static_cast<double>(n) / static_cast<double>(period));
    }
  }
  return played;
}

}  // namespace

std::uint64_t OddInverse(std::uint64_t odd, int bits) {
  // Newton's iteration doubles the correct low bits: odd * odd = 1 mod 8.
  std::uint64_t inverse = odd;
  for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  // The low `bits` bits: those of the largest step of a `bits`-bit accumulator.
  return inverse & LargestStep(bits);
}

PlayedSpectrum FullPeriodSpectrum(std::span<const std::int32_t> values, int period_bits,
                                  std::uint64_t odd_step, std::size_t count,
                                  const std::function<void(double)>& progress) {
  const std::uint64_t period = std::uint64_t{1} << period_bits, half = period / 2;
  std::vector<double> power = HalfPowerSpectrum(Played(values, period_bits, odd_step, progress));
  if (progress) progress(kPlayedShare + kTransformShare);
  for (std::size_t m = 1; m < half; ++m) power[m] *= 2;  // one-sided

  const std::uint64_t fundamental = std::min(odd_step, period - odd_step);
  const std::uint64_t inverse = OddInverse(odd_step, period_bits);
  const std::uint64_t reached = std::min<std::uint64_t>(values.size(), period);
  PlayedSpectrum spectrum;
  spectrum.fundamental = power[static_cast<std::size_t>(fundamental)];
  StrongestLines strongest(count);
  for (std::uint64_t m = 1; m <= half; ++m) {
    if (m == fundamental) continue;
    const double p = power[static_cast<std::size_t>(m)];
    spectrum.noise += p;
    strongest.Offer({p, m, 0, 0});
  }
  spectrum.strongest = strongest.Take();
  for (SpectrumLine& line : spectrum.strongest) {
    const std::uint64_t image = (line.bin * inverse) & (period - 1);
    line.image = std::min(image, period - image);
    line.table_bin = line.image % reached;
  }
  if (progress) progress(1);
  return spectrum;
}

}  // namespace analysis
