// SPDX-License-Identifier: MIT
#include "SynthesizerChecks.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <variant>

#include "Messages.h"
#include "OptionTable.h"
#include "analysis/Dds.h"
#include "analysis/DdsStep.h"

namespace cli {
namespace {

// The option that gives the step: --step or --frequency.
std::string_view StepOption(const Given& given) {
  // When both are given this names --frequency, whose step is also the one CheckSynthesizer keeps.
  return given.frequency ? "--frequency" : "--step";
}

// The step nearest to --frequency, or why there is none.
std::uint64_t StepForFrequency(double clock_hz, int accumulator_bits, double frequency_hz) {
  // The `analysis::` is essential: the function around this line has the same name and parameters,
  // and would call itself without it.
  const auto result = analysis::StepForFrequency(clock_hz, accumulator_bits, frequency_hz);
  if (const auto* choice = std::get_if<analysis::StepChoice>(&result)) return choice->step;
  const std::string f = Decimal(frequency_hz);
  switch (std::get<analysis::StepRefusal>(result).reason) {
    case analysis::StepRefusal::Reason::kNotAboveZero:
      throw UsageError(Format(_("{0} must lie above 0 Hz"), "--frequency"));
    case analysis::StepRefusal::Reason::kNotBelowHalfClock:
      throw UsageError(Format(_("{0} {1} Hz does not lie below half the clock, {2} Hz: from there "
                                "on the synthesizer plays the tone's alias, the clock less it"),
                              "--frequency", f, Decimal(clock_hz / 2)));
    // The lowest tone is the clock divided by 2^bits: at 48000 Hz and 16 bits, 48000 / 65536 =
    // 0.732421875 Hz. A frequency below half of that is nearer to 0 Hz than to step 1.
    case analysis::StepRefusal::Reason::kBelowFirstStep:
      throw UsageError(Format(
          _("{0} {1} Hz lies nearer to 0 Hz than to the lowest tone of a {2}-bit "
            "accumulator at this clock, {3} Hz (step 1)"),
          "--frequency", f, accumulator_bits, Decimal(std::ldexp(clock_hz, -accumulator_bits))));
    // Leaves the switch for the message at the end, which has to work out the last step first.
    case analysis::StepRefusal::Reason::kAboveLastStep:
      break;
    case analysis::StepRefusal::Reason::kClock:
    case analysis::StepRefusal::Reason::kAccumulator:
      // --clock and --accumulator are checked as they are read.
      throw std::logic_error("StepForFrequency refused a clock or an accumulator taken before");
  }
  // Half the clock is step 2^(bits - 1), so the last step below it is one less. With 8 bits that
  // is 127, as 128 would be half the clock itself; at a clock of 256 Hz its tone is 127 Hz, and
  // 127.8 Hz is refused as nearer to 128 Hz.
  const std::uint64_t last = (std::uint64_t{1} << (accumulator_bits - 1)) - 1;
  throw UsageError(
      Format(_("{0} {1} Hz lies nearer to half the clock than to the highest tone "
               "below it, {2} Hz (step {3})"),
             "--frequency", f,
             Decimal(clock_hz * std::ldexp(static_cast<double>(last), -accumulator_bits)), last));
}

}  // namespace

// The settings are gathered in a local and stored in `given` at the very end, so a throw on the
// way leaves the report options as they were. `given.accumulator` is read untested and must hold a
// value whenever the clock does.
void CheckSynthesizer(Given& given) {
  // Every other synthesizer option needs the clock (OptionTable.cpp).
  if (!given.clock) return;
  SynthesizerOptions dds;
  dds.clock_hz = *given.clock;
  dds.accumulator_bits = *given.accumulator;
  if (given.step) {
    const std::uint64_t highest = analysis::LargestStep(dds.accumulator_bits);
    // The step is still text here. Its range is checked before std::stoull, which would answer a
    // non-number or an overflow with exceptions of its own instead of a UsageError. The range is
    // wider than that of --frequency: up to 255 for 8 bits, where a frequency leads to 127 at
    // most.
    if (!IsWholeNumber(*given.step, 1, highest)) {
      throw UsageError(Format(_("{0} is a whole number from 1 to {2} (2^{1} - 1, the steps of an "
                                "accumulator of {1} bits), not {3}"),
                              "--step", dds.accumulator_bits, highest, Quoted(*given.step)));
    }
    dds.step = std::stoull(*given.step);
  }
  if (given.frequency) {
    dds.frequency_hz = given.frequency;
    dds.step = StepForFrequency(dds.clock_hz, dds.accumulator_bits, *given.frequency);
  }
  // With 0, WriteReports leaves the spur list empty and the text has no list at all.
  dds.spurs = given.spurs.value_or(0);
  if (given.sfdr) {
    // Written as a negation so that a NaN is refused too, which `<= 0` would let through.
    if (!(*given.sfdr > 0)) throw UsageError(Format(_("{0} must lie above 0 dB"), "--sfdr"));
    dds.sfdr_target_db = given.sfdr;
  }
  // A designed table has a power-of-two length, analysed at any width.
  const std::size_t samples = given.options.shape.samples;
  // Step 0 means that neither --step nor --frequency was given, so there is no period to check.
  // With --sfdr the length is not settled yet.
  if (dds.step != 0 && !dds.sfdr_target_db) {
    const std::optional<analysis::DdsRefusal> refusal =
        analysis::DdsRefusalFor({dds.clock_hz, dds.accumulator_bits, dds.step}, samples);
    // The period is 2^bits divided by the power of two in the step. With 8 bits, step 6 repeats
    // after 256 / 2 = 128 = 2^7 clocks, while the odd step 5 needs all 2^8.
    if (refusal && refusal->reason == analysis::DdsRefusal::Reason::kPeriodTooLong) {
      throw UsageError(Format(
          _("{0}: the step {1} of a {2}-bit accumulator repeats only after 2^{3} clocks; a table "
            "of {4} samples, no power of two, is analysed over one whole period of at most 2^{5} "
            "clocks, while a table of a power-of-two length is analysed exactly at any width"),
          StepOption(given), dds.step, dds.accumulator_bits,
          analysis::DdsPeriodBits(dds.accumulator_bits, dds.step), samples,
          analysis::kLongestPeriodBits));
    }
    // The other refusals are those of the values checked above.
    if (refusal) throw std::logic_error("DdsRefusalFor refused settings checked before");
  }
  given.options.report.dds = dds;
}

void CheckQuarter(const Given& given) {
  if (!given.options.quarter) return;
  // A designed table's length is chosen from the smallest quarter up.
  if (given.sfdr) return;
  const std::size_t samples = given.options.shape.samples;
  // 10 samples fail the first test, as 10 % 4 is 2; 4 samples pass it but fail the second, since
  // their quarter would be a single sample. 12 samples pass with a quarter of 3.
  if (samples % 4 != 0 || samples < analysis::kFewestQuarterSamples) {
    throw UsageError(Format(_("{0} needs {1} to be a multiple of 4 from {3} up, so that the "
                              "quarter holds two samples or more, not {2}"),
                            "--quarter", "--samples", samples, analysis::kFewestQuarterSamples));
  }
}

}  // namespace cli
