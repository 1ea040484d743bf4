// SPDX-License-Identifier: MIT
#include "TruncatedLines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "analysis/Limits.h"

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

void StrongestLines::Offer(const SpectrumLine& line) {
  const auto stronger = [](const SpectrumLine& x, const SpectrumLine& y) {
    return WeakerLine(y, x);
  };
  if (!Admits(line.power)) return;
  if (kept_.size() < count_) {
    kept_.push_back(line);
    std::push_heap(kept_.begin(), kept_.end(), stronger);
  } else if (WeakerLine(kept_.front(), line)) {
    std::pop_heap(kept_.begin(), kept_.end(), stronger);
    kept_.back() = line;
    std::push_heap(kept_.begin(), kept_.end(), stronger);
  }
}

std::vector<SpectrumLine> StrongestLines::Take() {
  const auto stronger = [](const SpectrumLine& x, const SpectrumLine& y) {
    return WeakerLine(y, x);
  };
  std::sort_heap(kept_.begin(), kept_.end(), stronger);
  return std::move(kept_);
}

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

SnrPowers SnrOf(std::span<const std::complex<double>> table, int table_bits, int period_bits) {
  const std::size_t half = table.size() - 1;  // n/2
  double rest = 0;
  for (std::size_t a = 2; a <= half; ++a) rest += (a == half ? 1 : 2) * std::norm(table[a]);
  return SnrOf(std::norm(table[1]), rest, table_bits, period_bits);
}

TruncatedLines::TruncatedLines(std::span<const std::complex<double>> table, int table_bits,
                               int period_bits, std::uint64_t odd_step)
    : table_(table),
      table_bits_(table_bits),
      period_bits_(period_bits),
      n_(std::uint64_t{1} << table_bits),
      mask_(LargestStep(period_bits)),
      half_period_(std::uint64_t{1} << (period_bits - 1)),
      odd_step_(odd_step),
      scale_(std::ldexp(1.0, period_bits - table_bits)) {
  // Without dropped bits every kernel is 1 and no sine is needed.
  if (period_bits_ > table_bits_) {
    table_sines_ = MultipleSines(table_bits, static_cast<std::size_t>(n_ / 2 + 1));
    period_sines_ = MultipleSines(period_bits_, static_cast<std::size_t>(n_));
  }
}

double TruncatedLines::TablePower(std::uint64_t table_bin) const {
  return std::norm(table_[static_cast<std::size_t>(std::min(table_bin, n_ - table_bin))]);
}

double TruncatedLines::Kernel(std::uint64_t image) const {
  const std::uint64_t a = image & (n_ - 1);
  if (period_bits_ == table_bits_) return 1;
  if (a == 0) return image == 0 ? 1 : 0;
  // L is a power of two: the product is exact.
  const double scaled_period_sine =
      scale_ * (image < n_ ? period_sines_[static_cast<std::size_t>(image)]
                           : SineOfMultiple(period_bits_, image));
  return table_sines_[static_cast<std::size_t>(std::min(a, n_ - a))] / scaled_period_sine;
}

double TruncatedLines::LinePower(std::uint64_t image) const {
  const double kernel = Kernel(image);
  return (image == half_period_ ? 1 : 2) * kernel * kernel * TablePower(image & (n_ - 1));
}

std::uint64_t TruncatedLines::Bin(std::uint64_t image) const {
  // m = m' W' mod P; unsigned arithmetic wraps modulo 2^64, a multiple of P.
  const std::uint64_t m = (image * odd_step_) & mask_;
  return m <= half_period_ ? m : (0 - m) & mask_;
}

double TruncatedLines::FundamentalPower() const {
  return LinePower(1);
}

double TruncatedLines::NoisePower() const {
  return SnrOf(table_, table_bits_, period_bits_).noise;
}

template <typename Visit>
void TruncatedLines::ForEachFirst(Visit visit) const {
  // Bin 1's first spur is its image 1 + n; every other bin's first image is
  // the bin itself. The rest in two plain loops, below and above n/2, so
  // that no index needs folding.
  if (1 + n_ <= half_period_) visit(1, 1 + n_, LinePower(1 + n_));
  const std::uint64_t last = std::min(n_ - 1, half_period_);
  if (period_bits_ == table_bits_) {
    for (std::uint64_t a = 2; a <= last; ++a) {
      visit(a, a, (a == half_period_ ? 1 : 2) * std::norm(table_[static_cast<std::size_t>(a)]));
    }
    return;
  }
  // P >= 2n: no first image reaches P/2.
  for (std::uint64_t a = 2; a <= n_ / 2; ++a) {
    const auto i = static_cast<std::size_t>(a);
    const double kernel = table_sines_[i] / (scale_ * period_sines_[i]);
    visit(a, a, 2 * kernel * kernel * std::norm(table_[i]));
  }
  for (std::uint64_t a = n_ / 2 + 1; a < n_; ++a) {
    const auto mirror = static_cast<std::size_t>(n_ - a);
    const double kernel =
        table_sines_[mirror] / (scale_ * period_sines_[static_cast<std::size_t>(a)]);
    visit(a, a, 2 * kernel * kernel * std::norm(table_[mirror]));
  }
}

double TruncatedLines::StrongestPower() const {
  double strongest = 0;
  ForEachFirst(
      [&](std::uint64_t, std::uint64_t, double power) { strongest = std::max(strongest, power); });
  return strongest;
}

std::vector<SpectrumLine> TruncatedLines::Strongest(std::size_t count) const {
  if (count == 0) return {};
  // Each table bin's images weaken from its first on, so the `count`
  // strongest of all are among the images of the bins whose first images
  // are the `count` strongest: those, then merged.
  const auto weaker = [](const SpectrumLine& x, const SpectrumLine& y) { return WeakerLine(x, y); };
  StrongestLines firsts(count);
  ForEachFirst([&](std::uint64_t a, std::uint64_t image, double power) {
    if (firsts.Admits(power)) firsts.Offer({power, Bin(image), image, a});
  });
  std::vector<SpectrumLine> heap = firsts.Take();
  std::make_heap(heap.begin(), heap.end(), weaker);
  std::vector<SpectrumLine> strongest;
  while (strongest.size() < count && !heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), weaker);
    SpectrumLine line = heap.back();
    strongest.push_back(line);
    // The same table bin's next image, weaker than this one.
    if (line.image + n_ <= half_period_) {
      line.image += n_;
      line.power = LinePower(line.image);
      line.bin = Bin(line.image);
      if (line.power > 0) {
        heap.back() = line;
        std::push_heap(heap.begin(), heap.end(), weaker);
        continue;
      }
    }
    heap.pop_back();
  }
  return strongest;
}

}  // namespace analysis
