// SPDX-License-Identifier: MIT
#pragma once
// A synthesizer that interpolates between the entries of its table, and
// what it plays.
//
// It stores the table T of N = 2^k values and the difference table
// D[i] = T[i+1] - T[i], wrapping at the end (D[N-1] = T[0] - T[N-1]), in
// the fewest two's-complement bits that hold every D[i]. Of its A-bit phase,
// the top k bits are the index i and the next F bits (F = 1 .. 16) the
// fraction r; when A < k + F the missing low bits of r are zero. It puts out
//
//   y = T[i] + floor((r D[i] + 2^(F-1)) / 2^F),
//
// in hardware an arithmetic shift right by F of the signed sum. So it is a
// plain table P of N 2^F entries, P[i 2^F + r] = y, behind the same
// accumulator, and the exact analysis of Dds.h applies to P.
//
// F beyond A - k plays what F = A - k plays: then r = r' 2^c with r' the
// A - k bits that exist and c = F - (A - k), and
// floor((r' 2^c D + 2^(F-1)) / 2^F) = floor(2^c (r' D + 2^(F-c-1)) / 2^F)
// = floor((r' D + 2^(F-c-1)) / 2^(F-c)) for the whole number r' D + ...;
// with A = k, r = 0 and y = T[i] + floor(2^(F-1) / 2^F) = T[i]; with A < k
// the accumulator reaches every 2^(k-A)-th entry of T alone. So the played
// table holds 2^min(k + F, A) entries for A > k, and is T itself otherwise.
//
// Quarter-wave storage (QuarterWave.h) keeps T[1] .. T[N/4] with the
// midpoint T[0], and the N/4 differences Dq = D[0] .. D[N/4 - 1]
// (D[0] = T[1] - midpoint). With r the low k - 2 bits of i, the synthesizer
// reads
//
//   first quarter:  T[i] = r = 0 ? midpoint : quarter[r - 1], D[i] = Dq[r]
//   second quarter: T[i] = T[N/2 - i] = quarter[~r], D[i] = -D[N/2 - 1 - i]
//                   = -Dq[~r]     (~r: the complement in k - 2 bits)
//   second half:    T[i] = 2 midpoint - T[i - N/2], D[i] = -D[i - N/2],
//
// which gives the whole T and D of a table with quarter-wave symmetry, so
// the quarter plays what the whole table plays. Its ROM is
// N/4 (B + Dbits) bits, the whole table's N (B + Dbits).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "analysis/Dds.h"
#include "analysis/Limits.h"
#include "analysis/QuarterWave.h"

namespace analysis {

// Why an interpolating synthesizer cannot be had or analysed, with the
// figures that say it; the sentence is the caller's.
struct InterpolationRefusal {
  enum class Reason {
    kFractionBits,       // `fraction_bits` lies outside kFewestFractionBits .. kMostFractionBits
    kSamples,            // `samples` is no power of two from 2 (a quarter: from 4)
    kDifferenceTooWide,  // D[`sample`] = `difference` needs `difference_bits` > 24 bits
    kPlayedTooLarge,     // `samples` and `fraction_bits` play 2^`played_bits` > 2^24 entries
  };
  Reason reason = Reason::kFractionBits;
  int fraction_bits = 0;
  std::size_t samples = 0;
  std::size_t sample = 0;
  std::int64_t difference = 0;
  int difference_bits = 0;
  int played_bits = 0;
};

// T and D whole, as the synthesizer stores them: N words each.
struct InterpolationTables {
  std::vector<std::int32_t> table;        // T[0] .. T[N-1]
  std::vector<std::int32_t> differences;  // D[0] .. D[N-1]
  int difference_bits = 0;                // Dbits: each D[i] in two's complement, 1 at least
};

// T and D as quarters: N/4 words each.
struct QuarterInterpolationTables {
  QuarterWave table;                      // T[1] .. T[N/4] and the midpoint T[0]
  std::vector<std::int32_t> differences;  // Dq: D[0] .. D[N/4 - 1]
  // The whole D's Dbits: every word of Dq and its negation, which the
  // synthesizer reads in the second quarter and the first half's turn.
  int difference_bits = 0;
};

// The two's-complement width of a value: 1 for 0 and -1, 8 for -128 .. 127.
int TwosComplementBits(std::int64_t value);

// D of `table` and its width; refused for N no power of two from 2 and for
// a difference beyond kWidestDifference bits (the first such D[i]).
std::variant<InterpolationTables, InterpolationRefusal> InterpolationTablesOf(
    std::span<const std::int32_t> table);

// The quarter's Dq, from the quarter alone; refused as above.
std::variant<QuarterInterpolationTables, InterpolationRefusal> QuarterInterpolationTablesOf(
    const QuarterWave& wave);

// T[i] and D[i] read from the quarter by the rule above, 0 <= i < N.
struct TableEntry {
  std::int32_t value = 0;       // T[i]
  std::int32_t difference = 0;  // D[i]
};
TableEntry QuarterEntry(const QuarterInterpolationTables& tables, std::size_t i);

// log2 of the played table's entries: min(k + F, A) for A > k, else k.
// `samples` a power of two, F and A in range.
int PlayedBits(std::size_t samples, int fraction_bits, int accumulator_bits);

// ROM bits: N (B + Dbits), or N/4 (B + Dbits) for the quarter.
std::uint64_t InterpolationRomBits(std::size_t samples, int bits, int difference_bits,
                                   bool quarter);

// The refusal that the played table of a table of `samples` entries would
// have, or none: F out of range, N no power of two from 2, a played table
// beyond 2^kMostPlayedBits. `accumulator_bits` in 1 .. 64 (DdsRefusalFor
// checks it).
std::optional<InterpolationRefusal> InterpolationRefusalFor(std::size_t samples, int fraction_bits,
                                                            int accumulator_bits);

// The played table P of 2^PlayedBits entries that the synthesizer with F
// fraction bits and an A-bit accumulator plays, from the whole tables or
// read from the quarters; the quarter's equals the whole table's.
using PlayedTableResult = std::variant<std::vector<std::int32_t>, InterpolationRefusal>;
PlayedTableResult PlayedTable(const InterpolationTables& tables, int fraction_bits,
                              int accumulator_bits);
PlayedTableResult PlayedTable(const QuarterInterpolationTables& tables, int fraction_bits,
                              int accumulator_bits);

// What the synthesizer plays: the figures of the played table through the
// exact analysis (AnalyseDds), with its worst case over every step. A spur's
// `harmonic` and `source` are the played table's: a harmonic of P, or an
// image of one that the phase bits below k + F add.
struct InterpolatedFigures {
  int difference_bits = 0;
  int played_bits = 0;  // the played table has 2^played_bits entries
  DdsFigures dds;
};

using InterpolatedResult = std::variant<InterpolatedFigures, DdsRefusal, InterpolationRefusal>;

// `table` is T (whole: a quarter plays the same); the synthesizer's refusals
// (DdsRefusalFor) come first, then the interpolation's.
InterpolatedResult AnalyseInterpolated(const Synthesizer& dds, std::span<const std::int32_t> table,
                                       int fraction_bits, const DdsAnalysisOptions& options);

}  // namespace analysis
