// SPDX-License-Identifier: MIT
#include "analysis/DdsDesign.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "DdsWorstCase.h"
#include "analysis/Dft.h"

namespace analysis {
namespace {

std::string Decibels(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
  return std::string(text, end) + " dB";
}

DesignCandidate Weigh(std::size_t samples, int bits, int accumulator_bits, const TableMaker& make,
                      double target) {
  const std::vector<std::int32_t> values = make(samples, bits);
  const std::uint64_t rom_bits = samples * static_cast<std::uint64_t>(bits);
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
    design.refusal = "the SFDR target must be a number of dB";
    return design;
  }
  if (accumulator_bits < 1 || accumulator_bits > 64) {
    design.refusal = "the accumulator has 1 to 64 bits";
    return design;
  }
  // The work of a candidate grows with N: weigh progress by samples.
  const double all_work = 2.0 * static_cast<double>(limits.largest_samples) * limits.largest_bits;
  double work = 0;
  for (std::size_t samples = limits.smallest_samples; samples <= limits.largest_samples;
       samples *= 2) {
    for (int bits = 1; bits <= limits.largest_bits; ++bits) {
      const DesignCandidate candidate =
          Weigh(samples, bits, accumulator_bits, make, target_sfdr_db);
      design.weighed.push_back(candidate);
      const std::size_t index = design.weighed.size() - 1;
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
  design.refusal = "no table of up to " + std::to_string(limits.largest_samples) +
                   " samples of up to " + std::to_string(limits.largest_bits) +
                   " bits keeps every step of a " + std::to_string(accumulator_bits) +
                   "-bit accumulator at an SFDR of " + Decibels(target_sfdr_db);
  if (design.best) {
    const DesignCandidate& best = design.weighed[*design.best];
    design.refusal += "; the best, " + std::to_string(best.samples) + " samples of " +
                      std::to_string(best.bits) + " bits, reaches " + Decibels(best.worst_sfdr_db);
  }
  return design;
}

}  // namespace analysis
