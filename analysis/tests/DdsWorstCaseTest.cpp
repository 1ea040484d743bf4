// SPDX-License-Identifier: MIT
// The worst case over all steps of an accumulator, against every step
// played and transformed, and the phase-truncation spur of a sine table
// against the textbook's level.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "DdsOracle.h"
#include "analysis/Dds.h"
#include "testsupport/NamedRows.h"

namespace analysis {
namespace {

using testsupport::PrintTo;

using namespace testing;  // the oracle and the tables of DdsOracle.h

struct WorstCaseRow {
  const char* name;
  std::vector<std::int32_t> table;
  int accumulator_bits;
};

class DdsWorstCaseTest : public ::testing::TestWithParam<WorstCaseRow> {};

// Every step 1 .. 2^A - 1, each played over its whole period: the lowest
// SFDR and SNR that any of them has, and the smallest step with that SFDR.
TEST_P(DdsWorstCaseTest, IsTheLowestOverEveryStep) {
  const WorstCaseRow& row = GetParam();
  const OracleWorst oracle = OracleWorstCase(row.table, row.accumulator_bits);
  const double lowest_sfdr = oracle.sfdr_db, lowest_snr = oracle.snr_db;
  const std::uint64_t worst_step = oracle.sfdr_step;
  const DdsFigures figures = AnalyseDds({1e6, row.accumulator_bits, 1}, row.table);
  ASSERT_TRUE(figures.worst_case.has_value());
  EXPECT_NEAR(figures.worst_case->sfdr_db, lowest_sfdr, 1e-8);
  EXPECT_EQ(figures.worst_case->sfdr_step, worst_step);
  EXPECT_NEAR(figures.worst_case->snr_db, lowest_snr, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DdsWorstCaseTest,
    ::testing::Values(
        // Truncation spurs are the worst: at one dropped bit.
        WorstCaseRow{"Sine16Entries", SineTable(16, 0, 2047), 10},
        WorstCaseRow{"Sine64Entries8Bits", SineTable(64, 128, 127), 11},
        // The table's own spurs are the worst: at some width without truncation.
        WorstCaseRow{"Random32Entries", RandomTable(32, 0, 255, 5), 10},
        WorstCaseRow{"Random4Entries", RandomTable(4, -8, 7, 6), 9},
        // The accumulator narrower than the table.
        WorstCaseRow{"NarrowAccumulator", SineTable(256, 0, 100), 6},
        WorstCaseRow{"TwoEntries", std::vector<std::int32_t>{3, -5}, 8}),
    testsupport::RowName());

// Widths beyond an exhaustive search: the worst case is the lowest of the
// steps 2^s, one for each number s of trailing zeros, each analysed on its own.
TEST(DdsWorstCaseTest, IsTheLowestOverOneStepOfEachWidth) {
  for (const int accumulator_bits : {24, 40, 64}) {
    for (const std::vector<std::int32_t>& table :
         {SineTable(1024, 0, 32767), RandomTable(256, 0, 4095, 7)}) {
      SCOPED_TRACE("A = " + std::to_string(accumulator_bits) +
                   ", N = " + std::to_string(table.size()));
      double lowest = std::numeric_limits<double>::infinity();
      std::uint64_t worst_step = 0;
      for (int s = accumulator_bits - 1; s >= 0; --s) {
        const std::uint64_t step = std::uint64_t{1} << s;
        const double sfdr = AnalyseDds({1e6, accumulator_bits, step}, table).sfdr_db;
        if (sfdr < lowest) {
          lowest = sfdr;
          worst_step = step;
        }
      }
      const DdsFigures figures = AnalyseDds({1e6, accumulator_bits, 12345}, table);
      ASSERT_TRUE(figures.worst_case.has_value());
      EXPECT_EQ(figures.worst_case->sfdr_db, lowest);
      EXPECT_EQ(figures.worst_case->sfdr_step, worst_step);
    }
  }
}

// With d dropped bits the fundamental's own image at m' = N - 1 lies
// sin(pi / P) / sin(pi (N - 1) / P) below it, whatever the table; with one
// dropped bit (P = 2N) that is tan(pi / 2N), which the textbooks give as
// -6.02 k + 3.92 dBc, the worst case of phase truncation, and with many
// as 1 / (N - 1), -6.02 k dBc. A 16-bit sine's own harmonics lie far
// below, so that image is the strongest spur.
TEST(DdsTruncationTest, SineTableMeetsTheTextbookLevel) {
  for (int k = 6; k <= 12; k += 2) {
    const std::size_t n = std::size_t{1} << k;
    const double entries = std::ldexp(1.0, k);
    SCOPED_TRACE("N = " + std::to_string(n));
    const std::vector<std::int32_t> table = SineTable(n, 0, 32767);
    const double exact_worst = 20 * std::log10(std::tan(std::numbers::pi / (2 * entries)));
    const DdsFigures one_dropped = AnalyseDds({1e6, k + 1, 1}, table);
    EXPECT_NEAR(one_dropped.sfdr_db, -exact_worst, 1e-9);
    EXPECT_NEAR(one_dropped.sfdr_db, 6.0206 * k - 3.922, 0.01);
    ASSERT_TRUE(one_dropped.worst_case.has_value());
    EXPECT_NEAR(one_dropped.worst_case->sfdr_db, -exact_worst, 1e-9);

    // A = 48 with an odd step: P = 2^48.
    const DdsFigures many_dropped = AnalyseDds({1e6, 48, 0x123456789ABB}, table);
    EXPECT_NEAR(many_dropped.sfdr_db, 20 * std::log10(entries - 1), 1e-6);
    // The same table at any width keeps the worst case of one dropped bit.
    ASSERT_TRUE(many_dropped.worst_case.has_value());
    EXPECT_NEAR(many_dropped.worst_case->sfdr_db, -exact_worst, 1e-9);
    EXPECT_EQ(many_dropped.worst_case->sfdr_step, std::uint64_t{1} << (48 - k - 1));
  }
}

}  // namespace
}  // namespace analysis
