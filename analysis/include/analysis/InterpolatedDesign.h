// SPDX-License-Identifier: MIT
#pragma once
// An interpolating synthesizer (Interpolation.h) designed from a spur
// target: of every N = 2^k, B and F whose played table keeps every step of
// the accumulator at or above a worst-case SFDR, the one with the fewest ROM
// bits, N (B + Dbits) or N/4 (B + Dbits) for quarter-wave storage; of equal
// ROM the smaller N, then B, then F.
//
// The search visits the tables (N, B) in the order of their ROM and, for
// each, F from 1 up, and rules candidates out by upper bounds on their worst
// case that cost far less than the exact analysis. Each bound is the SFDR of
// some step of every F it covers, so no candidate it rules out could meet:
//   - the table bound: the step 2^(A-k) plays T itself (r = 0), and its
//     multiples every 2^j-th entry of T: those figures bound every F;
//   - the fewer-fraction-bits bound: the step 2^(A-k-j), j <= F, plays the
//     played table of j fraction bits, every 2^(F-j)-th entry of F's (by the
//     rule of Interpolation.h with r = r' 2^(F-j)), so the figures of j's
//     table and its every other entry, and so on, bound every F >= j;
//   - the truncation bound: with A > k + F, the step 2^(A-k-F-1) drops one
//     phase bit below the played table of n = 2^(k+F) entries, where the
//     fundamental's image at n - 1 lies tan^2(pi / 2n) below it, whatever
//     the table: the SFDR of that step is at most -20 log10 tan(pi / 2n)
//     (or the table is constant and meets nothing).
// A candidate that no bound rules out is analysed exactly, as
// AnalyseInterpolated analyses it; only an exact figure meets the target.
// Bounds rule out only below the target by more than kBoundMargin, so the
// rounding of one transform against another never rules out a candidate
// whose exact figure would meet it.
//
// F from A - k up plays what A - k plays (Interpolation.h): one figure
// covers them all. A candidate whose played table would exceed
// 2^kMostPlayedBits entries cannot be analysed and lies outside the space.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/DdsDesign.h"

namespace analysis {

constexpr double kBoundMargin = 1e-9;  // dB
// When no candidate meets the target, the best is found to within this of
// the best of the space (dB): half the 0.01 dB that a report shows.
constexpr double kBestWithin = 0.005;

struct InterpolatedDesignRequest {
  double target_sfdr_db = 0;
  int accumulator_bits = 0;          // A: 1 .. 64
  std::optional<int> fraction_bits;  // F fixed (1 .. 16), or chosen from 1 .. 16
  bool quarter = false;              // quarter-wave storage: its ROM, from N = 4 on
  // a power of two (a quarter's N from 4 whatever it says)
  std::size_t smallest_samples = formats::kFewestSamples;
  std::size_t largest_samples = kMostDesignSamples;
  int largest_bits = formats::kMostBits;  // B runs from 1 to this, at most formats::kMostBits
  // Played tables of up to this many entries are transformed for their
  // bounds even where their F cannot meet the target: a few hundred
  // microseconds that can spare the transform of one a thousand times
  // larger. It changes the time the search takes, not what it chooses.
  std::size_t cheap_played_entries = std::size_t{1} << 14;
};

// How a candidate was weighed: its figure is exact, an upper bound, or it
// could not be had.
enum class Weighing {
  kExact,              // worst_sfdr_db is the worst case over every step
  kTableBound,         // at most worst_sfdr_db: what T plays by itself
  kFractionBound,      // at most: the played table of fewer fraction bits
  kTruncationBound,    // at most: the fundamental's image at one dropped bit
  kNoTable,            // the table maker gave none in this shape
  kDifferenceTooWide,  // a difference needs more than kWidestDifference bits
  kPlayedTooLarge,     // the played table would exceed 2^kMostPlayedBits entries
};

// One table (N, B) with the fraction bits F = fraction_bits ..
// last_fraction_bits that one figure covers: all F alike when a bound rules
// them out together or they play the same table (A <= k + F).
struct InterpolatedCandidate {
  std::size_t samples = 0;  // N
  int bits = 0;             // B
  int fraction_bits = 0;
  int last_fraction_bits = 0;
  // Dbits (kDifferenceTooWide: the width of the first difference too wide)
  // and the ROM bits with it; 0 for kNoTable.
  int difference_bits = 0;
  std::uint64_t rom_bits = 0;
  Weighing weighing = Weighing::kExact;
  // The worst case, or the bound; NaN where there is neither (a silent
  // output, or a candidate that could not be had).
  double worst_sfdr_db = 0;
  // The step of the A-bit accumulator with that figure (0 where none); for
  // a truncation bound over several F, the last F's.
  std::uint64_t worst_sfdr_step = 0;
  std::optional<double> worst_snr_db;  // kExact only
  bool meets = false;                  // kExact only
};

struct InterpolatedDesign {
  // Why the request cannot be searched, none when it was: the target no
  // number, A outside 1 .. 64, a fixed F outside 1 .. 16, limits of N that
  // are no powers of two from 2, in order, up to 2^kMostPlayedBits, a limit
  // of B outside 1 .. 24.
  enum class Refusal { kTarget, kAccumulator, kFractionBits, kSamples, kBits };
  std::optional<Refusal> refusal;
  // In the order weighed: by ROM (then N, B), a table that could not be had
  // where it was made; when no candidate meets the target, then the
  // candidates analysed exactly to find the best, highest bound first,
  // each a candidate that an earlier entry bounded.
  std::vector<InterpolatedCandidate> weighed;
  // Into `weighed`: the design, the row's first F.
  std::optional<std::size_t> chosen;
  // When none meets: the highest worst case of the candidates analysed
  // exactly, which lies within kBestWithin of every bound left (of equal
  // figures, and of candidates with equal bounds, the fewest ROM bits,
  // smaller N, B, F goes first); its first F. None when every output is
  // silent.
  std::optional<std::size_t> best;
};

// `make` as for DesignTable: an empty table is one that cannot be had in
// that shape (a quarter that lost its symmetry), never chosen; an exception
// from it leaves the design as it is. `progress`, when given, hears the
// fraction of the tables (N, B) weighed now and then, and 1 at the end.
InterpolatedDesign DesignInterpolated(const InterpolatedDesignRequest& request,
                                      const TableMaker& make,
                                      const std::function<void(double done)>& progress = {});

}  // namespace analysis
