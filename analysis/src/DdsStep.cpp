// SPDX-License-Identifier: MIT
#include "analysis/DdsStep.h"

#include <algorithm>
#include <charconv>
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

// The shortest decimal that reads back as the same double, without exponent.
std::string Hertz(double value) {
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end) + " Hz";
}

StepRefusal Refusal(StepRefusal::Reason reason, std::string message) {
  return {reason, std::move(message)};
}

}  // namespace

std::variant<StepChoice, StepRefusal> StepForFrequency(double clock_hz, int accumulator_bits,
                                                       double frequency_hz) {
  using Reason = StepRefusal::Reason;
  if (!(clock_hz > 0) || !std::isfinite(clock_hz)) {
    return Refusal(Reason::kClock, "the clock must be a frequency above 0 Hz");
  }
  if (accumulator_bits < 1 || accumulator_bits > 64) {
    return Refusal(Reason::kAccumulator, "the accumulator has 1 to 64 bits");
  }
  if (!(frequency_hz > 0)) {
    return Refusal(Reason::kNotAboveZero, "a synthesizer's frequency lies above 0 Hz");
  }
  if (!(frequency_hz < clock_hz / 2)) {
    return Refusal(Reason::kNotBelowHalfClock,
                   "a synthesizer's frequency lies below half its clock, " + Hertz(clock_hz / 2) +
                       ": above it the tone's alias is what comes out");
  }
  // W = (mf 2^ef 2^A) / (mc 2^ec) = mf 2^shift / mc. W < 2^(A-1) <= 2^63
  // and mf / mc > 1/2 bound shift by 63; a shift of -2 or less puts W below
  // 1/2. The quotient comes from long division, a bit of the numerator at a
  // time, so that the remainder stays below the 55-bit denominator and no
  // number needs more than 64 bits (a 32-bit build has no 128-bit type).
  const Binary f = BinaryOf(frequency_hz), clock = BinaryOf(clock_hz);
  const int shift = f.exponent - clock.exponent + accumulator_bits;
  const std::string first_step = "half the smallest step, " +
                                 Hertz(std::ldexp(clock_hz, -accumulator_bits - 1)) +
                                 ", is the lowest frequency that a " +
                                 std::to_string(accumulator_bits) + "-bit accumulator can make";
  if (shift <= -2) return Refusal(Reason::kBelowFirstStep, first_step);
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
  if (step == 0) return Refusal(Reason::kBelowFirstStep, first_step);
  if (step > last) {
    return Refusal(Reason::kAboveLastStep,
                   Hertz(frequency_hz) +
                       " lies nearer to half the clock than to the highest step "
                       "below it, which makes " +
                       Hertz(clock_hz * std::ldexp(static_cast<double>(last), -accumulator_bits)));
  }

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
