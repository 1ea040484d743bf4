// SPDX-License-Identifier: MIT
#pragma once
// Quarter-wave storage: a table of N samples (N a multiple of 4) whose
// second quarter mirrors its first and whose second half is its first
// turned over about sample 0, as a sine's is,
//
//   t[N/2 - i] = t[i]  and  t[N/2 + i] = 2 t[0] - t[i]  (0 <= i <= N/2),
//
// is kept as the N/4 samples t[1] .. t[N/4]: from just after the start of
// the period up to and including the peak. Of the N/4 + 1 distinct samples
// t[0] .. t[N/4] that symmetry leaves, t[0] is the one it fixes (t[N/2] =
// t[0] = 2 t[0] - t[N/2]): the midpoint, 0 in a signed sine, 2^(B-1) in an
// unsigned one, which the synthesizer holds as a constant. So the quarter
// has exactly N/4 words, a power of two for N = 2^k: a ROM of a quarter of
// the size, where N/4 + 1 words would need one of half the size.
//
// The synthesizer turns the index i (k bits) into a quarter address:
// with r its low k-2 bits, the first quarter reads t[r] = quarter[r - 1]
// (r = 0: the midpoint), the second quarter t[N/2 - (N/4 + r)] =
// quarter[N/4 - 1 - r], the bitwise complement of r; the second half
// puts out 2 t[0] - that value, in B bits the two's-complement negation
// when the midpoint is 0 or 2^(B-1).

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace analysis {

struct QuarterWave {
  std::int32_t midpoint = 0;          // t[0], equal to t[N/2]
  std::vector<std::int32_t> quarter;  // t[1] .. t[N/4]
};

struct QuarterWaveRefusal {
  enum class Reason { kSamples, kAsymmetric };
  Reason reason = Reason::kSamples;
  // kAsymmetric: the first sample that the quarter does not give back, what
  // the table holds there and what the symmetry puts there: the value of
  // sample `mirrored` (0 .. N/4), or, when `turned`, twice sample 0 less it.
  std::size_t sample = 0;
  std::int32_t value = 0, expected = 0;
  std::size_t mirrored = 0;
  bool turned = false;
};

// The quarter of `values`, or why it has none.
std::variant<QuarterWave, QuarterWaveRefusal> QuarterOf(std::span<const std::int32_t> values);

// The 4 quarter.size() samples that a synthesizer plays from `wave`: the
// table itself when the quarter came from QuarterOf.
std::vector<std::int32_t> Rebuilt(const QuarterWave& wave);

}  // namespace analysis
