// SPDX-License-Identifier: MIT
#include "analysis/Interpolation.h"

#include <algorithm>
#include <bit>

#include "Played.h"

namespace analysis {
namespace {

using Reason = InterpolationRefusal::Reason;

// Makes the two word lists of an interpolating synthesizer, the samples and the differences to the
// next sample, and expands them into the table it plays. The lists come from a whole table or from
// a quarter wave, where QuarterEntry works out the rest by symmetry. PlayedTable has
// InterpolationRefusalFor check the sizes, takes the fraction bits that count from PlayedBits, and
// passes the entries to Played. Input that can't be used comes back as an InterpolationRefusal in
// the result, with the figures that caused it.
InterpolationRefusal SamplesRefused(std::size_t samples) {
  InterpolationRefusal refusal;
  refusal.reason = Reason::kSamples;
  refusal.samples = samples;
  return refusal;
}

// The bits that the synthesizer needs for a difference d: d's own, and with
// `negated` those of -d too, which it reads from the same word.
int DifferenceBits(std::int64_t d, bool negated) {
  // The two widths part only at minus a power of two: -4 fits 3 bits, but 4 needs 4.
  return std::max(TwosComplementBits(d), negated ? TwosComplementBits(-d) : 0);
}

InterpolationRefusal TooWide(std::size_t sample, std::int64_t difference, int bits) {
  InterpolationRefusal refusal;
  refusal.reason = Reason::kDifferenceTooWide;
  refusal.sample = sample;
  refusal.difference = difference;
  refusal.difference_bits = bits;
  return refusal;
}

std::optional<InterpolationRefusal> FractionRefusal(int fraction_bits) {
  if (fraction_bits >= kFewestFractionBits && fraction_bits <= kMostFractionBits) {
    return std::nullopt;
  }
  InterpolationRefusal refusal;
  refusal.reason = Reason::kFractionBits;
  refusal.fraction_bits = fraction_bits;
  return refusal;
}

}  // namespace

// Both 3 and -4 give 3, and 0 and -1 give 1. Using ~value instead of -value also keeps the lowest
// 64-bit value from overflowing.
int TwosComplementBits(std::int64_t value) {
  // v >= 0 needs its own bits and a sign bit; v < 0 those of -v - 1 = ~v.
  const auto magnitude = static_cast<std::uint64_t>(value >= 0 ? value : ~value);
  return static_cast<int>(std::bit_width(magnitude)) + 1;
}

std::variant<InterpolationTables, InterpolationRefusal> InterpolationTablesOf(
    std::span<const std::int32_t> table) {
  const std::size_t n = table.size();
  if (n < 2 || !std::has_single_bit(n)) return SamplesRefused(n);
  InterpolationTables tables;
  tables.table.assign(table.begin(), table.end());
  tables.differences.resize(n);
  tables.difference_bits = 1;
  for (std::size_t i = 0; i < n; ++i) {
    // The index wraps, so the last difference leads back to sample 0: {0, 3, 0, -3} gives 3, -3,
    // -3, 3. One side is widened first because two 32-bit samples can lie further apart than 32
    // bits hold.
    const std::int64_t d = std::int64_t{table[(i + 1) % n]} - table[i];
    const int bits = DifferenceBits(d, false);
    // Tested before the narrowing below; the first sample over the limit ends the build.
    if (bits > kWidestDifference) return TooWide(i, d, bits);
    tables.differences[i] = static_cast<std::int32_t>(d);
    tables.difference_bits = std::max(tables.difference_bits, bits);
  }
  return tables;
}

std::variant<QuarterInterpolationTables, InterpolationRefusal> QuarterInterpolationTablesOf(
    const QuarterWave& wave) {
  const std::size_t words = wave.quarter.size();
  // The refusal gives the length of the full table, four times the stored words.
  if (words == 0 || !std::has_single_bit(words)) return SamplesRefused(4 * words);
  QuarterInterpolationTables tables;
  tables.table = wave;
  tables.differences.resize(words);
  tables.difference_bits = 1;
  for (std::size_t i = 0; i < words; ++i) {
    // quarter[i] is sample i + 1 of the full table, so differences[i] is still the step from
    // sample i to i + 1, and the first one starts at the midpoint.
    const std::int64_t before = i == 0 ? wave.midpoint : wave.quarter[i - 1];
    const std::int64_t d = std::int64_t{wave.quarter[i]} - before;
    // The width must cover -d as well, since QuarterEntry negates the differences in the second
    // and third quarters.
    const int bits = DifferenceBits(d, true);
    if (bits > kWidestDifference) return TooWide(i, d, bits);
    tables.differences[i] = static_cast<std::int32_t>(d);
    tables.difference_bits = std::max(tables.difference_bits, bits);
  }
  return tables;
}

// The low bits of i pick the word and the two above them the quarter, which needs a power of two
// of words. With midpoint 0 and quarter {2, 3}, the differences are {2, 1}; i = 6 mirrors to word
// 1, giving {3, -1}, and the second half turns that into {-3, 1}.
TableEntry QuarterEntry(const QuarterInterpolationTables& tables, std::size_t i) {
  const std::size_t words = tables.table.quarter.size();  // N/4
  const std::size_t r = i & (words - 1);
  const bool second_quarter = (i & words) != 0, second_half = (i & (2 * words)) != 0;
  TableEntry entry;
  if (!second_quarter) {
    entry = {r == 0 ? tables.table.midpoint : tables.table.quarter[r - 1], tables.differences[r]};
  } else {
    const std::size_t mirrored = words - 1 - r;  // ~r in k - 2 bits
    // Past the peak the wave runs backwards: the value is that of sample N/4 - r, and the step
    // down from it is the stored step up to it, negated.
    entry = {tables.table.quarter[mirrored], -tables.differences[mirrored]};
  }
  if (second_half) entry = {2 * tables.table.midpoint - entry.value, -entry.difference};
  return entry;
}

// An accumulator shorter than table and fraction together limits what is played: 256 samples with
// 8 fraction bits give 16, but 12 with a 12-bit accumulator. The result never drops below the
// table's own bits, here 8.
int PlayedBits(std::size_t samples, int fraction_bits, int accumulator_bits) {
  const int table_bits = std::countr_zero(samples);
  return accumulator_bits <= table_bits ? table_bits
                                        : std::min(table_bits + fraction_bits, accumulator_bits);
}

std::uint64_t InterpolationRomBits(std::size_t samples, int bits, int difference_bits,
                                   bool quarter) {
  return (quarter ? samples / 4 : samples) * static_cast<std::uint64_t>(bits + difference_bits);
}

std::optional<InterpolationRefusal> InterpolationRefusalFor(std::size_t samples, int fraction_bits,
                                                            int accumulator_bits) {
  if (std::optional<InterpolationRefusal> refusal = FractionRefusal(fraction_bits)) return refusal;
  // Must precede PlayedBits, whose count of trailing zeros is the logarithm only for a power of
  // two.
  if (samples < 2 || !std::has_single_bit(samples)) return SamplesRefused(samples);
  const int played_bits = PlayedBits(samples, fraction_bits, accumulator_bits);
  if (played_bits > kMostPlayedBits) {
    InterpolationRefusal refusal;
    refusal.reason = Reason::kPlayedTooLarge;
    refusal.fraction_bits = fraction_bits;
    refusal.samples = samples;
    refusal.played_bits = played_bits;
    return refusal;
  }
  return std::nullopt;
}

PlayedTableResult PlayedTable(const InterpolationTables& tables, int fraction_bits,
                              int accumulator_bits) {
  const std::size_t n = tables.table.size();
  if (auto refusal = InterpolationRefusalFor(n, fraction_bits, accumulator_bits)) return *refusal;
  // What is left after the table's bits is the fraction really played, from 0 up to fraction_bits.
  const int played = PlayedBits(n, fraction_bits, accumulator_bits) - std::countr_zero(n);
  return Played<std::int32_t>(tables.table, tables.differences, played);
}

PlayedTableResult PlayedTable(const QuarterInterpolationTables& tables, int fraction_bits,
                              int accumulator_bits) {
  const std::size_t n = 4 * tables.table.quarter.size();
  if (auto refusal = InterpolationRefusalFor(n, fraction_bits, accumulator_bits)) return *refusal;
  const int played = PlayedBits(n, fraction_bits, accumulator_bits) - std::countr_zero(n);
  // Each entry is worked out as Played asks for it, so the full table is never rebuilt in memory.
  return Played<std::int32_t>(n, played, [&](std::size_t i) { return QuarterEntry(tables, i); });
}

}  // namespace analysis
