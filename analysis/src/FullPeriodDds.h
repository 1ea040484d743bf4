// SPDX-License-Identifier: MIT
#pragma once
// The synthesizer's output over one whole period, played clock by clock and
// transformed: for a table whose length is no power of two, where the index
// (phi N) >> A is no plain truncation.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "TruncatedLines.h"

namespace analysis {

struct PlayedSpectrum {
  double fundamental = 0, noise = 0;  // one-sided powers
  std::vector<SpectrumLine> strongest;
};

// P = 2^period_bits clocks with the odd step W' < P; the `count` strongest
// spurs, ordered as TruncatedLines::Strongest orders them.
PlayedSpectrum FullPeriodSpectrum(std::span<const std::int32_t> values, int period_bits,
                                  std::uint64_t odd_step, std::size_t count,
                                  const std::function<void(double)>& progress);

// W'^-1 mod 2^bits for an odd W'.
std::uint64_t OddInverse(std::uint64_t odd, int bits);

}  // namespace analysis
