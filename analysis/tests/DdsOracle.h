// SPDX-License-Identifier: MIT
#pragma once
// What the synthesizer tests hold the analysis against: the output played
// clock by clock, as the accumulator runs, and transformed over one whole
// period; and the tables they play.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "analysis/Dft.h"
#include "analysis/Limits.h"

namespace analysis::testing {

// The samples of one period of an A-bit accumulator advanced by W at each
// clock, phase = phase + W mod 2^A, each sample(phase), until the phase is
// 0 again.
template <typename Sample>
std::vector<double> PlayedPeriodOf(int accumulator_bits, std::uint64_t step, Sample sample) {
  const std::uint64_t mask = LargestStep(accumulator_bits);
  std::vector<double> played;
  std::uint64_t phase = 0;
  do {
    played.push_back(static_cast<double>(sample(phase)));
    phase = (phase + step) & mask;
  } while (phase != 0);
  return played;
}

// A plain table: entry (phase N) >> A; phase N must fit 64 bits.
inline std::vector<double> PlayedPeriod(const std::vector<std::int32_t>& table,
                                        int accumulator_bits, std::uint64_t step) {
  if (accumulator_bits + std::bit_width(table.size()) > 64) throw std::out_of_range("phase N");
  return PlayedPeriodOf(accumulator_bits, step, [&](std::uint64_t phase) {
    return table[static_cast<std::size_t>((phase * table.size()) >> accumulator_bits)];
  });
}

// One-sided powers of bins 0 .. P/2 of `played`: bins 1 .. P/2 - 1 twice,
// as they stand for their mirrors too.
inline std::vector<double> OneSidedPowers(const std::vector<double>& played) {
  std::vector<double> power = HalfPowerSpectrum(played);
  for (std::size_t m = 1; m + 1 < power.size(); ++m) power[m] *= 2;
  return power;
}

struct OracleFigures {
  double sfdr_db, snr_db;
};

// SFDR and SNR of one step from the full period's transform; NaN for a
// silent output, as the analysis gives it.
inline OracleFigures OracleStep(const std::vector<std::int32_t>& table, int accumulator_bits,
                                std::uint64_t step) {
  const std::vector<double> power = OneSidedPowers(PlayedPeriod(table, accumulator_bits, step));
  const std::uint64_t period = 2 * (power.size() - 1);
  const std::uint64_t odd = step >> std::countr_zero(step);
  const std::uint64_t fundamental = std::min(odd, period - odd);
  double strongest = 0, noise = 0;
  for (std::uint64_t m = 1; m < power.size(); ++m) {
    if (m == fundamental) continue;
    strongest = std::max(strongest, power[m]);
    noise += power[m];
  }
  const auto decibels = [&](double denominator) {
    if (power[fundamental] == 0) {
      return denominator == 0 ? std::numeric_limits<double>::quiet_NaN()
                              : -std::numeric_limits<double>::infinity();
    }
    return denominator == 0 ? std::numeric_limits<double>::infinity()
                            : 10 * std::log10(power[fundamental] / denominator);
  };
  return {decibels(strongest), decibels(noise)};
}

struct OracleWorst {
  double sfdr_db, snr_db;
  std::uint64_t sfdr_step;  // the smallest step with that SFDR
};

// Every step 1 .. 2^A - 1, each played over its whole period: the lowest
// SFDR and SNR that any of them has (NaN where every output is silent).
inline OracleWorst OracleWorstCase(const std::vector<std::int32_t>& table, int accumulator_bits) {
  OracleWorst worst{std::numeric_limits<double>::quiet_NaN(),
                    std::numeric_limits<double>::quiet_NaN(), 0};
  for (std::uint64_t step = 1; step < (std::uint64_t{1} << accumulator_bits); ++step) {
    const OracleFigures figures = OracleStep(table, accumulator_bits, step);
    if (!std::isnan(figures.sfdr_db) &&
        (std::isnan(worst.sfdr_db) || figures.sfdr_db < worst.sfdr_db - 1e-9)) {
      worst.sfdr_db = figures.sfdr_db;
      worst.sfdr_step = step;
    }
    if (!std::isnan(figures.snr_db) && !(figures.snr_db >= worst.snr_db)) {
      worst.snr_db = figures.snr_db;
    }
  }
  return worst;
}

// round(offset + amplitude sin(2 pi k / n)).
inline std::vector<std::int32_t> SineTable(std::size_t n, double offset, double amplitude) {
  std::vector<std::int32_t> values;
  for (std::size_t k = 0; k < n; ++k) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
    values.push_back(
        static_cast<std::int32_t>(std::nearbyint(offset + amplitude * std::sin(angle))));
  }
  return values;
}

// Values drawn evenly from lowest .. highest: a table with no symmetry.
inline std::vector<std::int32_t> RandomTable(std::size_t n, std::int32_t lowest,
                                             std::int32_t highest, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<std::int32_t> value(lowest, highest);
  std::vector<std::int32_t> values;
  for (std::size_t k = 0; k < n; ++k) values.push_back(value(generator));
  return values;
}

}  // namespace analysis::testing
