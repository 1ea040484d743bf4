// SPDX-License-Identifier: MIT
#pragma once
// What a synthesizer plays from the table: an A-bit phase accumulator
// advanced by W at every clock, its top bits (scaled to N) picking the entry,
// s_n = t[(phi_n N) >> A] with phi_n = n W mod 2^A.
//
// Powers are those of a one-sided spectrum over one period of P clocks: the
// mean square that the tone at bin m (frequency clock m / P) adds to the
// output, 2 |Y_m|^2 / P^2 for 0 < m < P/2 and |Y_m|^2 / P^2 at m = 0 and
// P/2, so that they add up to the output's mean square. A level in dBc is a
// power over the fundamental's.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "analysis/Limits.h"

namespace analysis {

// The synthesizer that plays the table: its clock, its accumulator's width
// and the step it adds at every clock.
struct Synthesizer {
  double clock_hz = 0;       // > 0, finite
  int accumulator_bits = 0;  // A: 1 .. kMostAccumulatorBits
  std::uint64_t step = 0;    // W: 1 .. 2^A - 1
};

// The longest period that a table of N samples, N no power of two, is
// analysed over: its played samples go through one transform. A table of
// 2^k samples has no such limit.
constexpr std::uint64_t kLongestDdsPeriod = std::uint64_t{1} << kLongestPeriodBits;

// log2 of the period P = 2^A / gcd(W, 2^A): after P clocks the accumulator
// is back at zero. A minus the trailing zero bits of W.
int DdsPeriodBits(int accumulator_bits, std::uint64_t step);

// The period in decimal: 2^64 does not fit a std::uint64_t.
std::string DdsPeriodText(int period_bits);

enum class SpurSource {
  kTableHarmonic,    // harmonic h of the tone, |h| <= n/2: in the table itself
  kPhaseTruncation,  // an image of harmonic h that the dropped phase bits add
};

struct DdsSpur {
  std::uint64_t bin = 0;  // 1 .. P/2: frequency_hz = clock bin / P
  double frequency_hz = 0;
  double level_dbc = 0;
  SpurSource source = SpurSource::kTableHarmonic;
  // The table's harmonic whose image this is, -n/2 < h <= n/2, with n the
  // entries that the accumulator reaches: N, or P when the period is
  // shorter. For N no power of two a guide only: the image's m' mod n.
  std::int64_t harmonic = 0;
};

// The worst over every step 1 .. 2^A - 1 of the accumulator. Only a step's
// trailing zero bits change its spectrum's levels, so `sfdr_step` names the
// smallest of the steps that share the worst: 2^s. A step whose output is
// silent has no figures and is passed over; NaN and step 0 when all are.
struct DdsWorstCase {
  double sfdr_db = 0;
  std::uint64_t sfdr_step = 0;
  double snr_db = 0;
};

struct DdsFigures {
  double f_out_hz = 0;  // clock W / 2^A
  int period_bits = 0;  // the period is 2^period_bits clocks
  // The fundamental over the strongest spur (any bin of 1 .. P/2 but the
  // fundamental's); +inf when there is none (P = 2, or every other bin is
  // silent), NaN for silence.
  double sfdr_db = 0;
  std::optional<double> worst_spur_hz;  // none when there is no spur
  // The fundamental over everything else but the mean, over the whole period.
  double snr_db = 0;
  // The strongest spurs, strongest first (equal ones lower bin first), as
  // many as DdsAnalysisOptions::spurs asks for and the spectrum has.
  std::vector<DdsSpur> spurs;
  // For N a power of two; a table of another length has no worst case that
  // could be found without playing every step.
  std::optional<DdsWorstCase> worst_case;
};

// What AnalyseDds does beyond the figures: the spurs it lists, the progress
// it tells.
struct DdsAnalysisOptions {
  std::size_t spurs = 0;  // the strongest spurs listed; 0 for none
  // Called now and then with the fraction of the work done (0 .. 1) during
  // work that may take seconds: the transform of a long period. The caller
  // decides whether it is worth showing.
  std::function<void(double done)> progress;
};

// Why a synthesizer cannot be analysed, with the figures that say it; the
// caller words it.
struct DdsRefusal {
  enum class Reason {
    kClock,          // not above 0 Hz, or not finite
    kAccumulator,    // not 1 .. 64 bits
    kStep,           // not 1 .. largest_step
    kSamples,        // fewer than 2
    kPeriodTooLong,  // N no power of two, and 2^period_bits clocks beyond kLongestDdsPeriod
  };
  Reason reason = Reason::kClock;
  std::uint64_t largest_step = 0;  // 2^A - 1, for kStep
  int period_bits = 0;             // for kPeriodTooLong
};

// The refusal that AnalyseDds would give for a table of `samples` entries,
// or none: for checking a command line before anything is written.
std::optional<DdsRefusal> DdsRefusalFor(const Synthesizer& dds, std::size_t samples);

using DdsResult = std::variant<DdsFigures, DdsRefusal>;

// The figures of `values` played with `dds`. A table of 2^k samples is
// analysed exactly at any accumulator width in O(N log N) time and O(N)
// memory; any other length by the transform of one whole period, which is
// refused above kLongestDdsPeriod.
DdsResult AnalyseDds(const Synthesizer& dds, std::span<const std::int32_t> values,
                     const DdsAnalysisOptions& options);

// The same without spurs or progress, for a caller that has checked the
// settings with DdsRefusalFor; a refused one throws std::invalid_argument,
// which is a fault of that caller.
DdsFigures AnalyseDds(const Synthesizer& dds, std::span<const std::int32_t> values);

}  // namespace analysis
