// SPDX-License-Identifier: MIT
#pragma once
// Many sines of multiples of one small angle, cheaper than a call each.

#include <cstddef>
#include <vector>

namespace analysis {

// sin(pi i / 2^bits) for i = 0 .. count - 1, every angle at most pi/2
// (count - 1 <= 2^(bits-1)), worked out when asked for. Each comes from
// sin(x + y) = sin x cos y + cos x sin y over two tables of about
// sqrt(count) entries: all four terms are >= 0 there, so nothing cancels
// and each sine is within a few ulp; and a table of 2^22 sines, which
// would take 32 MB of fresh memory, takes 64 KB.
class MultipleSines {
 public:
  MultipleSines() = default;
  MultipleSines(int bits, std::size_t count);

  double operator[](std::size_t i) const {
    const Pair& high = high_[i >> stride_bits_];
    const Pair& low = low_[i & (low_.size() - 1)];
    return high.sin * low.cos + high.cos * low.sin;
  }

 private:
  struct Pair {
    double sin, cos;
  };
  int stride_bits_ = 0;
  std::vector<Pair> low_, high_;  // i = high 2^stride_bits + low
};

// sin(pi i / 2^bits) by itself, for any i up to 2^(bits-1).
double SineOfMultiple(int bits, unsigned long long i);

}  // namespace analysis
