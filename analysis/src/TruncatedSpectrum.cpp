// SPDX-License-Identifier: MIT
#include "TruncatedSpectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Sines.h"

namespace analysis {
namespace {

// L sin(x) - sin(L x) for y = L x = pi / n: 1 - K(1) times L sin(x). For a
// large table the two terms agree in all but their last few digits, so the
// difference comes from its series, sum_(i>=1) (-1)^(i+1) y^(2i+1)
// (1 - L^(-2i)) / (2i+1)!; its terms fall by y^2 / 20 or faster.
double FundamentalShortfall(int table_bits, int period_bits) {
  const int dropped = period_bits - table_bits;
  const double y = std::ldexp(std::numbers::pi, -table_bits);
  if (y >= 0.5) {
    return std::ldexp(std::sin(std::ldexp(std::numbers::pi, -period_bits)), dropped) - std::sin(y);
  }
  double sum = 0, power = y, factorial = 1;
  for (int i = 1; i <= 12; ++i) {
    power *= y * y;
    factorial *= (2.0 * i) * (2.0 * i + 1);
    const double term = power * (1 - std::ldexp(1.0, -2 * i * dropped)) / factorial;
    sum += i % 2 == 1 ? term : -term;
  }
  return sum;
}

}  // namespace

SnrPowers SnrOf(double first, double rest, int table_bits, int period_bits) {
  if (period_bits == 1) return {first, 0};  // one bin, the fundamental's, at P/2
  const int dropped = period_bits - table_bits;
  if (dropped == 0) return {2 * first, rest};
  const double scaled_sine = std::ldexp(std::sin(std::ldexp(std::numbers::pi, -period_bits)),
                                        dropped);  // L sin(pi / P)
  const double kernel = std::sin(std::ldexp(std::numbers::pi, -table_bits)) / scaled_sine;
  const double fundamental = 2 * kernel * kernel * first;
  if (table_bits == 1) return {fundamental, first - fundamental};  // bins 1 and n-1 are one
  const double shortfall = FundamentalShortfall(table_bits, period_bits) / scaled_sine;
  return {fundamental, rest + 2 * first * shortfall * (1 + kernel)};
}

TruncatedSpectrum::TruncatedSpectrum(std::span<const std::complex<double>> table, int table_bits,
                                     int period_bits, std::uint64_t odd_step)
    : table_(table),
      table_bits_(table_bits),
      period_bits_(period_bits),
      n_(std::uint64_t{1} << table_bits),
      mask_(period_bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << period_bits) - 1),
      half_period_(std::uint64_t{1} << (period_bits - 1)),
      odd_step_(odd_step) {
  // Without dropped bits every kernel is 1 and no sine is needed.
  if (period_bits_ > table_bits_) {
    table_sines_ = SinesOfMultiples(table_bits, static_cast<std::size_t>(n_ / 2 + 1));
    period_sines_ = SinesOfMultiples(period_bits_, static_cast<std::size_t>(n_));
  }
}

double TruncatedSpectrum::TablePower(std::uint64_t table_bin) const {
  return std::norm(table_[static_cast<std::size_t>(std::min(table_bin, n_ - table_bin))]);
}

double TruncatedSpectrum::Kernel(std::uint64_t image) const {
  const std::uint64_t a = image & (n_ - 1);
  if (period_bits_ == table_bits_) return 1;
  if (a == 0) return image == 0 ? 1 : 0;
  const double period_sine = image < n_ ? period_sines_[static_cast<std::size_t>(image)]
                                        : SineOfMultiple(period_bits_, image);
  return table_sines_[static_cast<std::size_t>(std::min(a, n_ - a))] /
         std::ldexp(period_sine, period_bits_ - table_bits_);
}

double TruncatedSpectrum::LinePower(std::uint64_t image) const {
  const double kernel = Kernel(image);
  return (image == half_period_ ? 1 : 2) * kernel * kernel * TablePower(image & (n_ - 1));
}

std::uint64_t TruncatedSpectrum::Bin(std::uint64_t image) const {
  // m = m' W' mod P; unsigned arithmetic wraps modulo 2^64, a multiple of P.
  const std::uint64_t m = (image * odd_step_) & mask_;
  return m <= half_period_ ? m : (0 - m) & mask_;
}

double TruncatedSpectrum::FundamentalPower() const {
  return LinePower(1);
}

double TruncatedSpectrum::NoisePower() const {
  double rest = 0;
  for (std::uint64_t a = 2; a <= n_ / 2; ++a) rest += (a == n_ / 2 ? 1 : 2) * TablePower(a);
  return SnrOf(TablePower(1), rest, table_bits_, period_bits_).noise;
}

SpectrumLine TruncatedSpectrum::First(std::uint64_t table_bin) const {
  // Table bin 1's first image is the fundamental; the next one is a spur.
  const std::uint64_t image = table_bin == 1 ? 1 + n_ : table_bin;
  if (image > half_period_) return {};
  return {LinePower(image), Bin(image), image, table_bin};
}

double TruncatedSpectrum::StrongestPower() const {
  double strongest = 0;
  for (std::uint64_t a = 1; a < n_; ++a) strongest = std::max(strongest, First(a).power);
  return strongest;
}

std::vector<SpectrumLine> TruncatedSpectrum::Strongest(std::size_t count) const {
  std::vector<SpectrumLine> heap;
  for (std::uint64_t a = 1; a < n_; ++a) {
    if (const SpectrumLine line = First(a); line.power > 0) heap.push_back(line);
  }
  std::make_heap(heap.begin(), heap.end(), WeakerLine);
  std::vector<SpectrumLine> strongest;
  while (strongest.size() < count && !heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), WeakerLine);
    SpectrumLine line = heap.back();
    strongest.push_back(line);
    // The same table bin's next image, weaker than this one.
    if (line.image + n_ <= half_period_) {
      line.image += n_;
      line.power = LinePower(line.image);
      line.bin = Bin(line.image);
      if (line.power > 0) {
        heap.back() = line;
        std::push_heap(heap.begin(), heap.end(), WeakerLine);
        continue;
      }
    }
    heap.pop_back();
  }
  return strongest;
}

}  // namespace analysis
