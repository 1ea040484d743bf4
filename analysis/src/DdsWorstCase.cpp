// SPDX-License-Identifier: MIT
#include "DdsWorstCase.h"

#include <cmath>
#include <limits>

#include "TruncatedLines.h"
#include "analysis/Figures.h"

namespace analysis {
namespace {

// The lowest figure over the accumulator's widths; a width whose output is
// silent (its figure NaN, as 0/0) has no tone to measure and is passed over.
struct Lowest {
  double value = std::numeric_limits<double>::quiet_NaN();
  int period_bits = 0;

  void Consider(double figure, int bits) {
    if (!std::isnan(figure) && (std::isnan(value) || figure < value)) {
      value = figure;
      period_bits = bits;
    }
  }
};

}  // namespace

namespace {

// Bins 0 .. P/2 of P entries to bins 0 .. P/4 of every other entry, in
// place (out = reached) or not; the bins above P/2 are the conjugates of
// those below.
void Halve(std::span<const std::complex<double>> reached, std::complex<double>* out) {
  const std::size_t half = reached.size() - 1;  // P/2
  for (std::size_t a = 0; a <= half / 2; ++a) {
    out[a] = 0.5 * (reached[a] + (a == 0 ? reached[half] : std::conj(reached[half - a])));
  }
}

}  // namespace

void HalveReached(std::vector<std::complex<double>>& reached) {
  Halve(reached, reached.data());
  reached.resize((reached.size() - 1) / 2 + 1);
}

std::vector<std::complex<double>> Halved(std::span<const std::complex<double>> reached) {
  std::vector<std::complex<double>> halved((reached.size() - 1) / 2 + 1);
  Halve(reached, halved.data());
  return halved;
}

namespace {

// Which steps can be worst. A step with s trailing zero bits plays the
// table over A' = A - s bits, and its levels depend on A' alone. Up to
// A' = k (no dropped bits) each width plays its own table of every
// 2^(k - A')-th entry and is measured by itself. With d = A' - k >= 1
// dropped bits, going from d to d + 1 weakens every spur against the
// fundamental: for a spur at m' (|m'| <= P/2 with P = 2^A'),
// |sin(m' x) / sin(x)| grows as x = pi / P shrinks, and the spur's level
// is the inverse square of that times a constant. The spurs that appear
// only at d + 1, at P/2 < |m'| <= P, are each weaker than one of the same
// table bin that was there before, once each bin's nearest image other
// than the fundamental lies within P/2: bin a's is a itself, bin 1's is
// 1 - n, within P/2 from d = 1 on; with n = 2, where bins 1 and -1 are one,
// it is 3, within P/2 from d = 2 on. So among the widths with dropped bits
// the worst SFDR is at d = 1 (n = 2: d = 1 or 2), and by the same kernel,
// which only falls as x shrinks, the worst SNR is at the widest, A' = A.
//
// `halved` is empty, or `table` itself to be halved in place.
DdsWorstCase WorstCaseOf(std::span<const std::complex<double>> table, int table_bits,
                         int accumulator_bits, std::vector<std::complex<double>> halved) {
  // Widest first: of equal figures the smallest step is kept.
  Lowest sfdr, snr;
  const int widest_candidate = std::min(accumulator_bits, table_bits + (table_bits == 1 ? 2 : 1));
  for (int bits = widest_candidate; bits > table_bits; --bits) {
    const TruncatedLines truncated(table, table_bits, bits, 1);
    sfdr.Consider(Decibels(truncated.FundamentalPower(), truncated.StrongestPower()), bits);
  }
  if (accumulator_bits > table_bits) {
    const SnrPowers widest = SnrOf(table, table_bits, accumulator_bits);
    snr.Consider(Decibels(widest.fundamental, widest.noise), accumulator_bits);
  }
  // The table itself, then every other entry, and so on.
  std::span<const std::complex<double>> reached = table;
  for (int bits = table_bits; bits >= 1; --bits) {
    if (bits < table_bits) {
      // The first halving of a table not ours into a vector of its own
      // size, not a copy of all.
      if (halved.empty()) {
        halved = Halved(table);
      } else {
        HalveReached(halved);
      }
      reached = halved;
    }
    if (bits > accumulator_bits) continue;
    const TruncatedLines level(reached, bits, bits, 1);
    sfdr.Consider(Decibels(level.FundamentalPower(), level.StrongestPower()), bits);
    const SnrPowers powers = SnrOf(reached, bits, bits);
    snr.Consider(Decibels(powers.fundamental, powers.noise), bits);
  }
  DdsWorstCase worst;
  worst.sfdr_db = sfdr.value;
  worst.sfdr_step =
      sfdr.period_bits == 0 ? 0 : std::uint64_t{1} << (accumulator_bits - sfdr.period_bits);
  worst.snr_db = snr.value;
  return worst;
}

}  // namespace

DdsWorstCase WorstCase(std::span<const std::complex<double>> table, int table_bits,
                       int accumulator_bits) {
  return WorstCaseOf(table, table_bits, accumulator_bits, {});
}

DdsWorstCase WorstCase(std::vector<std::complex<double>>&& table, int table_bits,
                       int accumulator_bits) {
  const std::span<const std::complex<double>> whole = table;
  return WorstCaseOf(whole, table_bits, accumulator_bits, std::move(table));
}

}  // namespace analysis
