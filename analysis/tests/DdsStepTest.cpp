// SPDX-License-Identifier: MIT
// The step for a frequency, against values worked out in exact rational
// arithmetic (Python's fractions): ties between two steps, the smallest and
// the largest step, and a 64-bit step whose frequency differs from the
// wanted one by less than a double's last digit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "analysis/DdsStep.h"
#include "testsupport/NamedRows.h"

namespace analysis {
namespace {

using testsupport::PrintTo;

struct StepRow {
  const char* name;
  double clock_hz;
  int accumulator_bits;
  double frequency_hz;
  std::uint64_t step;
  double difference_hz;
  double difference_ppm;
};

class DdsStepTest : public ::testing::TestWithParam<StepRow> {};

TEST_P(DdsStepTest, IsTheNearestStep) {
  const StepRow& row = GetParam();
  const auto result = StepForFrequency(row.clock_hz, row.accumulator_bits, row.frequency_hz);
  ASSERT_TRUE(std::holds_alternative<StepChoice>(result))
      << static_cast<int>(std::get<StepRefusal>(result).reason);
  const StepChoice& choice = std::get<StepChoice>(result);
  EXPECT_EQ(choice.step, row.step);
  // A few roundings of doubles away from the exact values.
  EXPECT_NEAR(choice.frequency_hz, row.frequency_hz + row.difference_hz, 1e-15 * row.frequency_hz);
  EXPECT_NEAR(choice.difference_hz, row.difference_hz, 1e-14 * std::abs(row.difference_hz));
  EXPECT_NEAR(choice.difference_ppm, row.difference_ppm, 1e-14 * std::abs(row.difference_ppm));
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, DdsStepTest,
    ::testing::Values(
        // clock = 2^A Hz: the step is the frequency in Hz.
        StepRow{"Exact", 1024, 10, 3, 3, 0, 0},
        StepRow{"TieGoesDownToEven", 1024, 10, 2.5, 2, -0.5, -200000},
        StepRow{"TieGoesUpToEven", 1024, 10, 3.5, 4, 0.5, 142857.14285714287},
        // Between 0 (no tone) and 1, and between 511 and 512 (half the clock).
        StepRow{"TieAtTheSmallestStep", 1024, 10, 0.5, 1, 0.5, 1e6},
        StepRow{"TieAtTheLargestStep", 1024, 10, 511.5, 511, -0.5, -977.5171065493646},
        StepRow{"NearTheLargestStep", 1024, 10, 511.25, 511, -0.25, -488.99755501222495},
        // docs/targets.md: 1 MHz from 50 MHz with 32 bits.
        StepRow{"FpgaExample", 50e6, 32, 1e6, 85899346, 0.0009313225746154785,
                0.0009313225746154785},
        // Closer than a double's spacing at 12 MHz (1.9e-9 Hz).
        StepRow{"SixtyFourBits", 1e8, 64, 12345678.9, 2277375790844960630, 7.557010572867284e-13,
                6.121178619725225e-14},
        StepRow{"SixtyFourBitTieDown", 18446744073709551616.0, 64, 1099511627776.5, 1099511627776,
                -0.5, -4.5474735088625734e-07},
        StepRow{"SixtyFourBitTieUp", 18446744073709551616.0, 64, 1099511627777.5, 1099511627778,
                0.5, 4.547473508858437e-07},
        // clock 3 2^20: W = f 2^44 / 3 = 2^49 + 1.5 exactly.
        StepRow{"SixtyFourBitTieOfALargeStep", 3145728, 64, 96.00000000000026, 562949953421314,
                8.526512829121202e-14, 8.881784197001229e-10}),
    testsupport::RowName());

struct RefusedRow {
  const char* name;
  double clock_hz;
  int accumulator_bits;
  double frequency_hz;
  StepRefusal::Reason reason;
};

class DdsStepRefusalTest : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(DdsStepRefusalTest, NamesItsReason) {
  const RefusedRow& row = GetParam();
  const auto result = StepForFrequency(row.clock_hz, row.accumulator_bits, row.frequency_hz);
  ASSERT_TRUE(std::holds_alternative<StepRefusal>(result));
  EXPECT_EQ(std::get<StepRefusal>(result).reason, row.reason);
}

using Reason = StepRefusal::Reason;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(
    Frequencies, DdsStepRefusalTest,
    ::testing::Values(RefusedRow{"Zero", 1024, 10, 0, Reason::kNotAboveZero},
                      RefusedRow{"Negative", 1024, 10, -3, Reason::kNotAboveZero},
                      RefusedRow{"NotANumber", 1024, 10, kNaN, Reason::kNotAboveZero},
                      RefusedRow{"HalfTheClock", 1024, 10, 512, Reason::kNotBelowHalfClock},
                      RefusedRow{"AboveHalfTheClock", 1e6, 32, 7e5, Reason::kNotBelowHalfClock},
                      RefusedRow{"BelowHalfTheFirstStep", 1024, 10, 0.25, Reason::kBelowFirstStep},
                      RefusedRow{"FarBelowTheFirstStep", 1e6, 8, 1e-9, Reason::kBelowFirstStep},
                      RefusedRow{"NearerHalfTheClock", 1024, 10, 511.75, Reason::kAboveLastStep},
                      RefusedRow{"ClockZero", 0, 10, 1, Reason::kClock},
                      RefusedRow{"NoAccumulator", 1024, 0, 1, Reason::kAccumulator},
                      RefusedRow{"Accumulator65", 1024, 65, 1, Reason::kAccumulator}),
    testsupport::RowName());

}  // namespace
}  // namespace analysis
