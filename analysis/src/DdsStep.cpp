// SPDX-License-Identifier: MIT
#include "analysis/DdsStep.h"

#include <charconv>
#include <cmath>

namespace analysis {
namespace {

__extension__ using Wide = unsigned __int128;  // GCC's and Clang's, not ISO C++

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
  // W = (mf 2^ef 2^A) / (mc 2^ec) = num / den. W < 2^(A-1) <= 2^63 and
  // mf / mc > 1/2 bound the numerator's power of two by 2^63, so num takes
  // at most 116 bits; a shift of -2 or less puts W below 1/2.
  const Binary f = BinaryOf(frequency_hz), clock = BinaryOf(clock_hz);
  const int shift = f.exponent - clock.exponent + accumulator_bits;
  const std::string first_step = "half the smallest step, " +
                                 Hertz(std::ldexp(clock_hz, -accumulator_bits - 1)) +
                                 ", is the lowest frequency that a " +
                                 std::to_string(accumulator_bits) + "-bit accumulator can make";
  if (shift <= -2) return Refusal(Reason::kBelowFirstStep, first_step);
  const Wide numerator = shift >= 0 ? Wide{f.significand} << shift : Wide{f.significand};
  const Wide denominator = shift >= 0 ? Wide{clock.significand} : Wide{clock.significand} << -shift;
  const std::uint64_t last = (std::uint64_t{1} << (accumulator_bits - 1)) - 1;
  std::uint64_t step = static_cast<std::uint64_t>(numerator / denominator);
  const Wide twice_rest = 2 * (numerator % denominator);
  const bool halfway = twice_rest == denominator;
  if (twice_rest > denominator || (halfway && (step % 2 == 1 || step == 0))) ++step;
  if (halfway && step == last + 1) --step;  // half the clock plays no tone
  if (step == 0) return Refusal(Reason::kBelowFirstStep, first_step);
  if (step > last) {
    return Refusal(Reason::kAboveLastStep,
                   Hertz(frequency_hz) +
                       " lies nearer to half the clock than to the highest step "
                       "below it, which makes " +
                       Hertz(clock_hz * std::ldexp(static_cast<double>(last), -accumulator_bits)));
  }

  // W - exact = (W den - num) / den, at most 1/2 in size: exact in 128 bits.
  const Wide product = Wide{step} * denominator;
  const double excess = product >= numerator ? static_cast<double>(product - numerator)
                                             : -static_cast<double>(numerator - product);
  StepChoice choice;
  choice.step = step;
  choice.frequency_hz = clock_hz * std::ldexp(static_cast<double>(step), -accumulator_bits);
  choice.difference_hz =
      std::ldexp(excess / static_cast<double>(denominator) * clock_hz, -accumulator_bits);
  choice.difference_ppm = choice.difference_hz / frequency_hz * 1e6;
  return choice;
}

}  // namespace analysis
