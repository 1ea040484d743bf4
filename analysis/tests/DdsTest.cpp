// SPDX-License-Identifier: MIT
// The synthesizer's output against its DFT summed term by term, and, for a
// period too long for that, against the spectrum that the zero-order hold
// and the accumulator's stepping give in closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "DdsOracle.h"
#include "DirectDft.h"
#include "analysis/Dds.h"
#include "testsupport/NamedRows.h"

namespace analysis {
namespace {

using testsupport::PrintTo;

using testing::DirectDecibels;
using testing::DirectPower;

// 128 + 127 sin, rounded: phase truncation then is the only spur source a
// DDS adds.
std::vector<std::int32_t> SineTable(std::size_t n) {
  return testing::SineTable(n, 128, 127);
}

// The fundamental's bin and, among the others of 1 .. P/2, the strongest,
// in one-sided powers: the bin at P/2 has no mirror, so it counts once where
// the others count twice.
struct Spectrum {
  long double fundamental = 0, spur = 0;
  std::size_t spur_bin = 0;
};

Spectrum Strongest(std::vector<long double> power, std::size_t fundamental_bin) {
  for (std::size_t m = 1; m + 1 < power.size(); ++m) power[m] *= 2;
  Spectrum spectrum{power[fundamental_bin], -1, 0};
  for (std::size_t m = 1; m < power.size(); ++m) {
    if (m != fundamental_bin && power[m] > spectrum.spur) {
      spectrum.spur = power[m];
      spectrum.spur_bin = m;
    }
  }
  return spectrum;
}

// Relative error of the FFT's bins ~ 1e-16 log2 P of the largest; the spurs
// here lie within 70 dB of the fundamental: 1e-12 relative, 1e-11 dB.
constexpr double kDecibelBound = 1e-9;

struct DirectCase {
  const char* name;
  int accumulator_bits;
  std::uint32_t step;
  std::size_t fundamental_bin;
};

class DdsDirectTest : public ::testing::TestWithParam<DirectCase> {};

TEST_P(DdsDirectTest, SpursAreThoseOfTheDirectDft) {
  const DirectCase& c = GetParam();
  const std::vector<std::int32_t> table = SineTable(256);
  const Synthesizer dds{1e6, c.accumulator_bits, c.step};
  const std::uint64_t period = std::uint64_t{1} << c.accumulator_bits;
  const std::vector<double> clocked = testing::PlayedPeriod(table, c.accumulator_bits, c.step);
  const std::vector<long double> played(clocked.begin(), clocked.end());

  const DdsFigures figures = AnalyseDds(dds, table);
  EXPECT_EQ(std::uint64_t{1} << figures.period_bits, played.size());
  EXPECT_EQ(figures.f_out_hz, 1e6 * c.step / static_cast<double>(period));
  const Spectrum direct = Strongest(DirectPower(played), c.fundamental_bin);
  EXPECT_NEAR(figures.sfdr_db, DirectDecibels(direct.fundamental / direct.spur), kDecibelBound);
  ASSERT_TRUE(figures.worst_spur_hz.has_value());
  EXPECT_EQ(*figures.worst_spur_hz,
            1e6 * static_cast<double>(direct.spur_bin) / static_cast<double>(played.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Accumulators, DdsDirectTest,
    ::testing::Values(DirectCase{"A12W3", 12, 3, 3},
                      // gcd(W, 2^A) = 4: a period of 2^A / 4.
                      DirectCase{"A12W12", 12, 12, 3},
                      // Above half the clock: the tone's alias is the fundamental.
                      DirectCase{"A12WNearTop", 12, 4096 - 5, 5},
                      // Fewer clocks than entries: most entries never played.
                      DirectCase{"A6W1", 6, 1, 1}),
    testsupport::RowName());

// A = 16, N = 256, W = 3: 65536 clocks, too many for the direct sum. The
// entry is j >> 8 with j = 3n mod 2^16, so S_m = U_(v m) with v = 3^-1 mod
// 2^16, and U, the table held for 256 clocks each, is T_(m mod 256) times
// H_m = sum_(r < 256) w^(r m), |H_m|^2 = sin^2(pi m / 256) / sin^2(pi m / 2^16).
TEST(DdsClosedFormTest, PhaseTruncationSpursOfA16N256W3) {
  const std::vector<std::int32_t> table = SineTable(256);
  const DdsFigures figures = AnalyseDds({48000, 16, 3}, table);
  EXPECT_EQ(figures.period_bits, 16);
  EXPECT_EQ(figures.f_out_hz, 48000.0 * 3 / 65536);

  const std::vector<long double> t(table.begin(), table.end());
  const std::vector<long double> table_power = DirectPower(t);
  const std::uint32_t inverse = 43691;  // 3 * 43691 = 131073 = 2 * 2^16 + 1
  std::vector<long double> power(32769);
  for (std::size_t m = 1; m < power.size(); ++m) {
    const std::size_t j = (m * inverse) % 65536;
    if (j % 256 == 0) continue;  // the hold's zeros
    const std::size_t bin = j % 256 <= 128 ? j % 256 : 256 - j % 256;
    const long double hold = std::sin(std::numbers::pi * static_cast<double>(j) / 256) /
                             std::sin(std::numbers::pi * static_cast<double>(j) / 65536);
    power[m] = table_power[bin] * hold * hold;
  }
  const Spectrum closed = Strongest(power, 3);
  EXPECT_NEAR(figures.sfdr_db, DirectDecibels(closed.fundamental / closed.spur), kDecibelBound);
  ASSERT_TRUE(figures.worst_spur_hz.has_value());
  EXPECT_EQ(*figures.worst_spur_hz, 48000 * static_cast<double>(closed.spur_bin) / 65536);
}

TEST(DdsPeriodTest, IsTheAccumulatorsCycle) {
  EXPECT_EQ(DdsPeriodBits(32, 1), 32);
  EXPECT_EQ(DdsPeriodBits(32, 0x80000000u), 1);
  EXPECT_EQ(DdsPeriodBits(1, 1), 1);
  EXPECT_EQ(DdsPeriodBits(24, 3 << 4), 20);
  EXPECT_EQ(DdsPeriodBits(64, 0xFFFFFFFFFFFFFFFFu), 64);
  EXPECT_EQ(DdsPeriodText(64), "18446744073709551616");
  EXPECT_EQ(DdsPeriodText(20), "1048576");
}

// P = 2: the only bin is the fundamental; no spur to name.
TEST(DdsPeriodTest, TwoClocksHaveNoSpur) {
  std::vector<std::int32_t> ramp(256);
  for (std::size_t k = 0; k < ramp.size(); ++k) ramp[k] = static_cast<std::int32_t>(k);
  const DdsFigures figures = AnalyseDds({1000, 8, 128}, ramp);
  EXPECT_EQ(figures.period_bits, 1);
  EXPECT_FALSE(figures.worst_spur_hz.has_value());
  EXPECT_EQ(figures.sfdr_db, std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace analysis
