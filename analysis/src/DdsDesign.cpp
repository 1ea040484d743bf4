// SPDX-License-Identifier: MIT
#include "analysis/DdsDesign.h"

#include <bit>
#include <cmath>
#include <limits>

#include "DdsWorstCase.h"
#include "analysis/Dft.h"

namespace analysis {
namespace {

// `samples` must be a power of two, since its exponent goes to WorstCase.
DesignCandidate Weigh(std::size_t samples, int bits, int accumulator_bits, const TableMaker& make,
                      double target, bool quarter_wave) {
  const std::vector<std::int32_t> values = make(samples, bits);
  // A quarter-wave table stores a quarter of the words: 256 samples of 8 bits take 512 bits, not
  // 2048.
  const std::uint64_t rom_bits =
      (quarter_wave ? samples / 4 : samples) * static_cast<std::uint64_t>(bits);
  // An empty table means that there is none for this size. The candidate is still listed, but its
  // NaN figures keep it from becoming the best and it never meets the target.
  if (values.empty()) {
    constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();
    return {samples, bits, rom_bits, kUndefined, 0, kUndefined, false};
  }
  const std::vector<double> table(values.begin(), values.end());
  const DdsWorstCase worst =
      WorstCase(HalfSpectrum(table), std::countr_zero(samples), accumulator_bits);
  return {samples,
          bits,
          rom_bits,
          worst.sfdr_db,
          worst.sfdr_step,
          worst.snr_db,
          worst.sfdr_db >= target};
}

}  // namespace

DdsDesign DesignTable(double target_sfdr_db, int accumulator_bits, const TableMaker& make,
                      const std::function<void(double)>& progress, const DesignLimits& limits) {
  DdsDesign design;
  if (!std::isfinite(target_sfdr_db)) {
    design.refusal = DdsDesign::Refusal::kTarget;
    return design;
  }
  if (accumulator_bits < 1 || accumulator_bits > 64) {
    design.refusal = DdsDesign::Refusal::kAccumulator;
    return design;
  }
  // The work of a candidate grows with N: weigh progress by samples.
  const double all_work = 2.0 * static_cast<double>(limits.largest_samples) * limits.largest_bits;
  double work = 0;
  // Lengths grow outside and widths inside, and the first candidate that meets the target ends the
  // search, so the choice is the shortest table and, at that length, the narrowest. The smallest
  // length must not be 0, which doubling would never change.
  for (std::size_t samples = limits.smallest_samples; samples <= limits.largest_samples;
       samples *= 2) {
    for (int bits = 1; bits <= limits.largest_bits; ++bits) {
      const DesignCandidate candidate =
          Weigh(samples, bits, accumulator_bits, make, target_sfdr_db, limits.quarter_wave);
      design.weighed.push_back(candidate);
      const std::size_t index = design.weighed.size() - 1;
      // Only a strictly better figure replaces the best, so the earlier candidate wins a tie.
      if (!std::isnan(candidate.worst_sfdr_db) &&
          (!design.best || candidate.worst_sfdr_db > design.weighed[*design.best].worst_sfdr_db)) {
        design.best = index;
      }
      work += static_cast<double>(samples);
      if (progress) progress(candidate.meets ? 1.0 : work / all_work);
      if (candidate.meets) {
        design.chosen = index;
        return design;
      }
    }
  }
  // The best candidate and the whole list stay in the result, so a caller can still tell how close
  // the search came.
  design.refusal = DdsDesign::Refusal::kUnreached;
  return design;
}

}  // namespace analysis
