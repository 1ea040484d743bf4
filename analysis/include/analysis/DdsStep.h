// SPDX-License-Identifier: MIT
#pragma once
// The accumulator's step for a wanted output frequency.

#include <cstdint>
#include <variant>

namespace analysis {

struct StepChoice {
  std::uint64_t step = 0;     // W
  double frequency_hz = 0;    // clock W / 2^A, as DdsFigures::f_out_hz
  double difference_hz = 0;   // that frequency minus the wanted one
  double difference_ppm = 0;  // the difference in millionths of the wanted frequency
};

struct StepRefusal {
  enum class Reason {
    kClock,
    kAccumulator,
    kNotAboveZero,       // 0 Hz, below, or no number
    kNotBelowHalfClock,  // half the clock or above
    kBelowFirstStep,     // nearer 0 Hz than the step 1
    kAboveLastStep,      // nearer half the clock than the step 2^(A-1) - 1
  };
  Reason reason = Reason::kClock;
};

// W = f 2^A / clock rounded to the nearest whole number, computed exactly
// from the two doubles (a 64-bit W has more digits than a double). A
// frequency exactly halfway between two steps takes the even one, as a
// table's values are rounded. The steps that play a tone lie from 1 to
// 2^(A-1) - 1: 0 plays nothing and 2^(A-1), half the clock, alternates
// two entries. A halfway point next to one of those takes the step beside
// it; a frequency nearer to either than that is refused, as are 0 Hz and
// half the clock or more. clock_hz > 0 and finite, A 1 .. 64.
std::variant<StepChoice, StepRefusal> StepForFrequency(double clock_hz, int accumulator_bits,
                                                       double frequency_hz);

}  // namespace analysis
