// SPDX-License-Identifier: MIT
#include "analysis/QuarterWave.h"

namespace analysis {
namespace {

// Sample k of the full table: which sample of the first quarter (0 .. N/4)
// it repeats, and whether it is turned over (the second half).
struct Source {
  std::size_t sample;
  bool turned;
};

// Folds k into its half, then about the peak at N/4. For N = 16, k = 6 gives sample 2, and k = 14
// gives sample 2 turned.
Source SourceOf(std::size_t k, std::size_t samples) {
  const std::size_t half = samples / 2, i = k % half;
  return {i <= half / 2 ? i : half - i, k >= half};
}

// Sample 0 is kept apart as the midpoint, so quarter starts at sample 1. Turning reflects the
// value about the midpoint.
std::int32_t Played(const QuarterWave& wave, Source source) {
  const std::int32_t value = source.sample == 0 ? wave.midpoint : wave.quarter[source.sample - 1];
  return source.turned ? 2 * wave.midpoint - value : value;
}

}  // namespace

std::variant<QuarterWave, QuarterWaveRefusal> QuarterOf(std::span<const std::int32_t> values) {
  using Reason = QuarterWaveRefusal::Reason;
  const std::size_t n = values.size();
  if (n < 4 || n % 4 != 0) {
    return QuarterWaveRefusal{Reason::kSamples};
  }
  QuarterWave wave{values[0], {values.begin() + 1, values.begin() + 1 + n / 4}};
  // Samples 0 to N/4 were just stored, so checking starts after them and ends at the first
  // mismatch.
  for (std::size_t k = n / 4 + 1; k < n; ++k) {
    const Source source = SourceOf(k, n);
    const std::int32_t expected = Played(wave, source);
    if (values[k] == expected) continue;
    // At N/2 the source is the midpoint, which turning leaves unchanged, so it isn't reported as
    // turned.
    return QuarterWaveRefusal{Reason::kAsymmetric, k,
                              values[k],           expected,
                              source.sample,       source.turned && source.sample != 0};
  }
  return wave;
}

std::vector<std::int32_t> Rebuilt(const QuarterWave& wave) {
  const std::size_t n = 4 * wave.quarter.size();
  std::vector<std::int32_t> values(n);
  // Gives back exactly the values that QuarterOf accepted.
  for (std::size_t k = 0; k < n; ++k) values[k] = Played(wave, SourceOf(k, n));
  return values;
}

}  // namespace analysis
