// SPDX-License-Identifier: MIT
#pragma once
// What the analysis takes: the one place where its limits are written, read
// by the analysis, the command line's checks, its --help and manual page.

#include <cstddef>
#include <cstdint>

#include "formats/TableFormat.h"

namespace analysis {

// A phase accumulator of 1 to 64 bits: its steps are std::uint64_t.
inline constexpr int kMostAccumulatorBits = 64;

// The largest step of an accumulator of `bits` (1 .. kMostAccumulatorBits):
// 2^bits - 1, which a shift by `bits` could not give at 64.
constexpr std::uint64_t LargestStep(int bits) {
  return ~std::uint64_t{0} >> (kMostAccumulatorBits - bits);
}

// A table whose length is no power of two is played and transformed over
// one whole period of at most 2^kLongestPeriodBits clocks.
inline constexpr int kLongestPeriodBits = 24;

// A quarter-wave table holds two words in its quarter at least.
inline constexpr std::size_t kFewestQuarterSamples = 8;

// The widest and the longest table that a design weighs: B of 1 to 16, the
// words of the converters it chooses for (wider tables are written, not
// designed), N up to the longest table written.
inline constexpr int kMostDesignBits = 16;
inline constexpr std::size_t kMostDesignSamples = formats::kMostSamples;

// An interpolating synthesizer's fraction bits F.
inline constexpr int kFewestFractionBits = 1;
inline constexpr int kMostFractionBits = 16;
// Played tables are held whole and transformed: at most 2^24 entries. The
// exact analysis of one that large holds about 0.4 GB at its peak (the
// played values, their spectrum and the transform's twiddles, 128 MB each).
inline constexpr int kMostPlayedBits = 24;
// The difference table is written as a table is, in at most
// formats::kMostBits: a wider difference is refused.
inline constexpr int kWidestDifference = formats::kMostBits;

// The WAV file's sample rate; a tone lies below half of it.
inline constexpr int kWavRate = 48000;

}  // namespace analysis
