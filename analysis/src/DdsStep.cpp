// SPDX-License-Identifier: MIT
#include "analysis/DdsStep.h"

#include <algorithm>
#include <cmath>

namespace analysis {
namespace {

// A positive finite double as a whole 53-bit significand times 2^exponent.
struct Binary {
  std::uint64_t significand;
  int exponent;
};

Binary BinaryOf(double value) {
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);  // 0.5 <= fraction < 1
  return {static_cast<std::uint64_t>(std::ldexp(fraction, 53)), exponent - 53};
}

}  // namespace

std::variant<StepChoice, StepRefusal> StepForFrequency(double clock_hz, int accumulator_bits,
                                                       double frequency_hz) {
  using Reason = StepRefusal::Reason;
  if (!(clock_hz > 0) || !std::isfinite(clock_hz)) {
    return StepRefusal{Reason::kClock};
  }
  if (accumulator_bits < 1 || accumulator_bits > 64) {
    return StepRefusal{Reason::kAccumulator};
  }
  if (!(frequency_hz > 0)) {
    return StepRefusal{Reason::kNotAboveZero};
  }
  if (!(frequency_hz < clock_hz / 2)) return StepRefusal{Reason::kNotBelowHalfClock};
  // W = (mf 2^ef 2^A) / (mc 2^ec) = mf 2^shift / mc. W < 2^(A-1) <= 2^63
  // and mf / mc > 1/2 bound shift by 63; a shift of -2 or less puts W below
  // 1/2. The quotient comes from long division, a bit of the numerator at a
  // time, so that the remainder stays below the 55-bit denominator and no
  // number needs more than 64 bits (a 32-bit build has no 128-bit type).
  const Binary f = BinaryOf(frequency_hz), clock = BinaryOf(clock_hz);
  const int shift = f.exponent - clock.exponent + accumulator_bits;
  if (shift <= -2) return StepRefusal{Reason::kBelowFirstStep};
  // The numerator: mf's 53 bits, then `zeros` zero bits.
  const int zeros = std::max(shift, 0);
  const std::uint64_t denominator = clock.significand << (shift < 0 ? 1 : 0);
  std::uint64_t quotient = 0, remainder = 0;
  for (int bit = 52 + zeros; bit >= 0; --bit) {
    const std::uint64_t digit = bit >= zeros ? (f.significand >> (bit - zeros)) & 1 : 0;
    remainder = 2 * remainder + digit;
    quotient *= 2;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++quotient;
    }
  }
  const std::uint64_t last = (std::uint64_t{1} << (accumulator_bits - 1)) - 1;
  std::uint64_t step = quotient;
  const bool halfway = 2 * remainder == denominator;
  const bool up = 2 * remainder > denominator || (halfway && (step % 2 == 1 || step == 0));
  if (up) ++step;
  bool rounded_up = up;
  if (halfway && step == last + 1) {  // half the clock plays no tone
    --step;
    rounded_up = false;
  }
  if (step == 0) return StepRefusal{Reason::kBelowFirstStep};
  if (step > last) return StepRefusal{Reason::kAboveLastStep};

  // W - exact: (denominator - remainder) / denominator up, or
  // -remainder / denominator down, at most 1/2 in size.
  const double excess =
      rounded_up ? static_cast<double>(denominator - remainder) : -static_cast<double>(remainder);
  StepChoice choice;
  choice.step = step;
  choice.frequency_hz = clock_hz * std::ldexp(static_cast<double>(step), -accumulator_bits);
  choice.difference_hz =
      std::ldexp(excess / static_cast<double>(denominator) * clock_hz, -accumulator_bits);
  choice.difference_ppm = choice.difference_hz / frequency_hz * 1e6;
  return choice;
}

}  // namespace analysis
