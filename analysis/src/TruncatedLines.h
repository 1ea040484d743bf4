// SPDX-License-Identifier: MIT
#pragma once
// The exact spectrum of a table of n = 2^k entries played by a phase
// accumulator whose step is odd, from the table's own n-point DFT.
//
// Why it is exact. Let the accumulator have A' bits, P = 2^A', the step W'
// be odd and P >= n, so that d = A' - k >= 0 bits of the phase are dropped
// and L = 2^d. The sample at clock n is s_n = t[q_n >> d] with
// q_n = n W' mod P. W' is odd, so it has an inverse V mod P, and n -> q_n is
// a permutation of 0 .. P-1 with n = q V mod P. The period's DFT is
//
//   Y_m = sum_n s_n w^(m n),  w = e^(-2 pi i / P)
//       = sum_q t[q >> d] w^(m V q)                 (sum over q instead of n)
//       = sum_q t[q >> d] w^(m' q),                 m' = m V mod P
//       = sum_(j<n) sum_(r<L) t[j] w^(m' (j L + r))  (q = j L + r)
//       = T_(m' mod n) D(m'),
//
// because w^(m' j L) = e^(-2 pi i m' j / n) makes the sum over j the table's
// DFT T at m' mod n, and D(m') = sum_(r<L) w^(m' r) is a geometric sum:
// |D(m')| = |sin(pi m' / n) / sin(pi m' / P)| for m' not a multiple of P,
// D(0) = L. So every bin of the period is one bin of the table times one
// value of a kernel; the step only says where (m = m' W' mod P) it lies.
//
// The fundamental, clock W'/P, is bin m = W', that is m' = 1. With
// K(m') = |D(m')| / L, the mean square that bin m adds (two-sided) is
// |Y_m|^2 / P^2 = K(m')^2 |T_(m' mod n)|^2 / n^2, since P = n L.
//
// Spurs come in the order of their strength without looking at all P bins:
// the bins m' = a + b n (b = 0, 1, ...) all carry table bin a, and for
// m' <= P/2 the kernel falls as b grows (sin(pi m' / P) grows), so the
// strongest of each a is its smallest m', and the K strongest of the whole
// period are a merge of n sorted lists. A spur's mirror P - m' lies at the
// same frequency, so m' runs over 1 .. P/2 only.
//
// The whole noise needs no sum over P either: for each table bin a, the
// kernel over its L bins sums to one, sum_(b<L) K(a + b n)^2 = 1 (the
// identity sum_(b<L) 1 / sin^2(x + pi b / L) = L^2 / sin^2(L x) with
// x = pi a / P), which is Parseval's theorem for each bin. What the
// fundamental's two bins m' = 1 and P - 1 do not keep of table bins 1 and
// n - 1, 2 |T_1|^2 (1 - K(1)^2), is noise, with every other table bin.
//
// L = 1 (d = 0) is the table played without truncation: K = 1. Fewer clocks
// than entries (P < n) play every (n/P)-th entry; the caller hands over that
// table's spectrum, with n = P and L = 1.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Sines.h"

namespace analysis {

// One spur of a period of P clocks, played from a table of n entries.
struct SpectrumLine {
  double power = 0;             // one-sided
  std::uint64_t bin = 0;        // the frequency's bin, 1 .. P/2
  std::uint64_t image = 0;      // m' folded to 1 .. P/2: a table harmonic when <= n/2
  std::uint64_t table_bin = 0;  // m' mod n
};

// The order of spurs: the stronger first, of equal ones the lower bin.
inline bool WeakerLine(const SpectrumLine& x, const SpectrumLine& y) {
  return x.power < y.power || (x.power == y.power && x.bin > y.bin);
}

// The `count` strongest of the lines offered to it.
class StrongestLines {
 public:
  explicit StrongestLines(std::size_t count) : count_(count) {}

  // Whether a line of this power may be kept: worth working out its bin.
  bool Admits(double power) const {
    return power > 0 && count_ > 0 && (kept_.size() < count_ || power >= kept_.front().power);
  }
  void Offer(const SpectrumLine& line);
  // The lines kept, strongest first.
  std::vector<SpectrumLine> Take();

 private:
  std::size_t count_;
  std::vector<SpectrumLine> kept_;  // a heap with the weakest on top
};

class TruncatedLines {
 public:
  // `table` holds T_a for a = 0 .. n/2 (n >= 2); P = 2^period_bits >= n;
  // odd_step is W' < P. The spectrum is read, not copied: it must outlive
  // this object.
  TruncatedLines(std::span<const std::complex<double>> table, int table_bits, int period_bits,
                 std::uint64_t odd_step);

  // One-sided powers, times n^2.
  double FundamentalPower() const;
  double NoisePower() const;

  // The strongest spurs with power above zero, strongest first, equal ones
  // lower bin first; at most `count`.
  std::vector<SpectrumLine> Strongest(std::size_t count) const;

  // The strongest spur's power, 0 when there is none.
  double StrongestPower() const;

 private:
  double Kernel(std::uint64_t image) const;
  double LinePower(std::uint64_t image) const;
  std::uint64_t Bin(std::uint64_t image) const;
  // visit(table bin, image, power) for each table bin's strongest image
  // that is a spur and lies within P/2.
  template <typename Visit>
  void ForEachFirst(Visit visit) const;
  double TablePower(std::uint64_t table_bin) const;

  std::span<const std::complex<double>> table_;
  int table_bits_, period_bits_;
  std::uint64_t n_, mask_, half_period_, odd_step_;
  double scale_;  // L
  // When P > n: sin(pi a / n) for a = 0 .. n/2 and sin(pi a / P) for
  // a = 0 .. n - 1.
  MultipleSines table_sines_, period_sines_;
};

// The SNR's two powers for a table whose bins 1 and n - 1 hold `first`
// (|T_1|^2) and the others `rest` (the sum of |T_a|^2, a = 2 .. n - 2),
// played over P = n L clocks: for the worst case over the accumulator's
// widths without a spectrum of each.
struct SnrPowers {
  double fundamental = 0, noise = 0;
};
SnrPowers SnrOf(double first, double rest, int table_bits, int period_bits);

// The same from the table's bins 0 .. n/2.
SnrPowers SnrOf(std::span<const std::complex<double>> table, int table_bits, int period_bits);

}  // namespace analysis
