// SPDX-License-Identifier: MIT
#include "analysis/Dds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <type_traits>

#include "DdsWorstCase.h"
#include "FullPeriodDds.h"
#include "PlayedDds.h"
#include "TruncatedLines.h"
#include "analysis/Dft.h"
#include "analysis/Figures.h"

namespace analysis {
namespace {

// Turns a measured line into a spur of the result. `reached` is the number of table entries that
// the accumulator visits, and half of it is the border for both the source and the sign of the
// harmonic.
DdsSpur SpurOf(const SpectrumLine& line, double fundamental, const Synthesizer& dds,
               int period_bits, std::uint64_t reached) {
  DdsSpur spur;
  spur.bin = line.bin;
  // The bin is exact; its frequency is the nearest double to clock bin / P
  // but for the rounding of bins above 2^53 to a double.
  spur.frequency_hz = dds.clock_hz * std::ldexp(static_cast<double>(line.bin), -period_bits);
  spur.level_dbc = Decibels(line.power, fundamental);
  spur.source =
      line.image <= reached / 2 ? SpurSource::kTableHarmonic : SpurSource::kPhaseTruncation;
  // Table bins above half of `reached` are the negative harmonics: with 256 entries reached, bin
  // 253 becomes -3.
  spur.harmonic = line.table_bin <= reached / 2 ? static_cast<std::int64_t>(line.table_bin)
                                                : static_cast<std::int64_t>(line.table_bin) -
                                                      static_cast<std::int64_t>(reached);
  return spur;
}

// What both ways of measuring give: the fundamental's and the noise's
// powers and the strongest spurs, at least one when there is one.
struct Measured {
  double fundamental = 0, noise = 0;
  std::vector<SpectrumLine> strongest;
};

// Measures from the table's spectrum without playing the period, and sets `worst_case` as well.
// The table's length must be a power of two, as its exponent is read from the trailing zeros.
Measured Exactly(const Synthesizer& dds, std::span<const double> table, int period_bits,
                 std::uint64_t odd_step, std::size_t count,
                 std::optional<DdsWorstCase>& worst_case) {
  std::vector<std::complex<double>> spectrum = HalfSpectrum(table);
  const int table_bits = std::countr_zero(table.size());
  // Fewer clocks than entries: the accumulator reaches every 2^(k - A')-th.
  const int reached_bits = std::min(table_bits, period_bits);
  Measured measured;
  {
    // Ends with this block, as does `played`, before the spectrum is moved away below.
    std::vector<std::complex<double>> halved;
    if (reached_bits < table_bits) {
      // The first halving makes a new spectrum and leaves the original whole for WorstCase; the
      // loop then does the rest in place. For 1024 entries and a period of 2^8 clocks, Halved goes
      // to 2^9 and one pass of the loop to 2^8.
      halved = Halved(spectrum);
      for (int bits = table_bits - 1; bits > reached_bits; --bits) HalveReached(halved);
    }
    const TruncatedLines played(halved.empty() ? spectrum : halved, reached_bits, period_bits,
                                odd_step);
    measured = {played.FundamentalPower(), played.NoisePower(), played.Strongest(count)};
  }
  // Last, as it halves the spectrum in place.
  worst_case = WorstCase(std::move(spectrum), table_bits, dds.accumulator_bits);
  return measured;
}

}  // namespace

// The step must not be 0, which has 64 trailing zeros. A step of 12 in 32 bits has two, so the
// phase repeats after 2^30 clocks; an odd step takes all 2^32.
int DdsPeriodBits(int accumulator_bits, std::uint64_t step) {
  // gcd(W, 2^A) is the lowest set bit of W (W < 2^A).
  return accumulator_bits - std::countr_zero(step);
}

std::string DdsPeriodText(int period_bits) {
  // 2^64 does not fit in 64 bits and a shift by 64 is undefined, so that one value is written out.
  return period_bits < 64 ? std::to_string(std::uint64_t{1} << period_bits)
                          : "18446744073709551616";
}

// The order of the checks matters: the accumulator's width must be in range before LargestStep
// shifts by it, and the step must be nonzero before DdsPeriodBits counts its zeros.
std::optional<DdsRefusal> DdsRefusalFor(const Synthesizer& dds, std::size_t samples) {
  using Reason = DdsRefusal::Reason;
  // Written as a negation so that a NaN clock is refused too.
  if (!(dds.clock_hz > 0) || !std::isfinite(dds.clock_hz)) return DdsRefusal{Reason::kClock};
  if (dds.accumulator_bits < 1 || dds.accumulator_bits > kMostAccumulatorBits) {
    return DdsRefusal{Reason::kAccumulator};
  }
  const std::uint64_t largest_step = LargestStep(dds.accumulator_bits);
  if (dds.step < 1 || dds.step > largest_step) return DdsRefusal{Reason::kStep, largest_step};
  if (samples < 2) return DdsRefusal{Reason::kSamples};
  const int period_bits = DdsPeriodBits(dds.accumulator_bits, dds.step);
  // Only a table whose length is no power of two is limited by its period, because it has to be
  // played clock by clock. The exponent is held at 63 to keep the shift defined for a period of
  // 2^64.
  if (!std::has_single_bit(samples) &&
      (std::uint64_t{1} << std::min(period_bits, 63)) > kLongestDdsPeriod) {
    return DdsRefusal{Reason::kPeriodTooLong, 0, period_bits};
  }
  return std::nullopt;
}

namespace {

// AnalyseDds for settings that it accepts; a table of doubles only a power
// of two long.
template <typename Value>
DdsFigures Analysed(const Synthesizer& dds, std::span<const Value> values,
                    const DdsAnalysisOptions& options) {
  const int period_bits = DdsPeriodBits(dds.accumulator_bits, dds.step);
  // Dividing the step and the accumulator's modulus by the same power of two leaves the sequence
  // of phases the same: a step of 12 in 32 bits plays as 3 in 30.
  const std::uint64_t odd_step = dds.step >> std::countr_zero(dds.step);
  // The strongest spur gives the SFDR even when no list is asked for.
  const std::size_t count = std::max<std::size_t>(options.spurs, 1);

  DdsFigures figures;
  // For example, a clock of 48000 Hz and a step of 16384 in 16 bits give 12000 Hz.
  figures.f_out_hz =
      dds.clock_hz * std::ldexp(static_cast<double>(dds.step), -dds.accumulator_bits);
  figures.period_bits = period_bits;
  Measured measured;
  // Doubles go straight to the exact way, without a copy; integers of a power of two in number are
  // converted first. Other lengths are played over the whole period, the one way that reports
  // progress, and get no worst case.
  if constexpr (std::is_same_v<Value, double>) {
    measured = Exactly(dds, values, period_bits, odd_step, count, figures.worst_case);
  } else if (std::has_single_bit(values.size())) {
    const std::vector<double> table(values.begin(), values.end());
    measured = Exactly(dds, table, period_bits, odd_step, count, figures.worst_case);
  } else {
    PlayedSpectrum played =
        FullPeriodSpectrum(values, period_bits, odd_step, count, options.progress);
    measured = {played.fundamental, played.noise, std::move(played.strongest)};
  }

  // A period shorter than the table visits only as many entries as it has clocks: 1024 entries and
  // 2^8 clocks give 256. The test for 63 keeps the shift within 64 bits.
  const std::uint64_t reached =
      period_bits >= 63 ? values.size()
                        : std::min<std::uint64_t>(values.size(), std::uint64_t{1} << period_bits);
  // Without any spur the power counts as 0, and the frequency of the worst spur below is left
  // unset.
  const double strongest = measured.strongest.empty() ? 0 : measured.strongest.front().power;
  figures.sfdr_db = Decibels(measured.fundamental, strongest);
  if (strongest > 0) {
    figures.worst_spur_hz =
        SpurOf(measured.strongest.front(), measured.fundamental, dds, period_bits, reached)
            .frequency_hz;
  }
  figures.snr_db = Decibels(measured.fundamental, measured.noise);
  // At least one spur was asked for above, so the list is cut here to what the caller wanted,
  // which may be none.
  for (std::size_t i = 0; i < std::min(options.spurs, measured.strongest.size()); ++i) {
    figures.spurs.push_back(
        SpurOf(measured.strongest[i], measured.fundamental, dds, period_bits, reached));
  }
  return figures;
}

}  // namespace

// Settings that cannot be analysed come back as a value of the result and not as an exception.
DdsResult AnalyseDds(const Synthesizer& dds, std::span<const std::int32_t> values,
                     const DdsAnalysisOptions& options) {
  if (std::optional<DdsRefusal> refusal = DdsRefusalFor(dds, values.size())) return *refusal;
  return Analysed(dds, values, options);
}

// Makes no check of its own: the caller must pass settings that DdsRefusalFor accepts and a table
// whose length is a power of two.
DdsFigures AnalysePlayed(const Synthesizer& dds, std::span<const double> played,
                         const DdsAnalysisOptions& options) {
  return Analysed(dds, played, options);
}

// For callers that have already checked their settings: a refusal here is an error of the caller
// and throws.
DdsFigures AnalyseDds(const Synthesizer& dds, std::span<const std::int32_t> values) {
  DdsResult result = AnalyseDds(dds, values, DdsAnalysisOptions{});
  if (std::holds_alternative<DdsRefusal>(result)) {
    throw std::invalid_argument("analysis::AnalyseDds: settings that DdsRefusalFor refuses");
  }
  return std::get<DdsFigures>(std::move(result));
}

}  // namespace analysis
