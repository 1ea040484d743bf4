// SPDX-License-Identifier: MIT
// The design from an SFDR target against an exhaustive search over N and B,
// each table's worst case found by playing every step of the accumulator
// over its whole period (DdsOracle.h).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DdsOracle.h"
#include "analysis/Dds.h"
#include "analysis/DdsDesign.h"
#include "testsupport/NamedRows.h"

namespace analysis {
namespace {

// An accumulator small enough that every step is played: N up to 2^A.
constexpr DesignLimits kLimits{.largest_samples = 256, .largest_bits = 12};
constexpr int kAccumulator = 8;

// A full-scale signed sine of B bits; with B = 1 the amplitude is 0.
std::vector<std::int32_t> Sine(std::size_t samples, int bits) {
  return testing::SineTable(samples, 0, std::ldexp(1.0, bits - 1) - 1);
}

// The same figure within the rounding of two ways to transform it, NaN (a
// silent table: B = 1) included.
bool Same(double x, double y) {
  return std::abs(x - y) <= 1e-8 || x == y || (std::isnan(x) && std::isnan(y));
}

struct Exhaustive {
  std::vector<DesignCandidate> all;  // N ascending, then B ascending
  std::optional<std::size_t> chosen, best;
};

// A quarter-wave table's ROM holds N/4 words.
Exhaustive Search(double target, std::size_t smallest_samples, bool quarter_wave = false) {
  Exhaustive search;
  for (std::size_t samples = smallest_samples; samples <= kLimits.largest_samples; samples *= 2) {
    for (int bits = 1; bits <= kLimits.largest_bits; ++bits) {
      const testing::OracleWorst worst =
          testing::OracleWorstCase(Sine(samples, bits), kAccumulator);
      const std::uint64_t words = quarter_wave ? samples / 4 : samples;
      search.all.push_back({samples, bits, words * static_cast<std::uint64_t>(bits), worst.sfdr_db,
                            worst.sfdr_step, worst.snr_db, worst.sfdr_db >= target});
    }
  }
  for (std::size_t i = 0; i < search.all.size(); ++i) {
    const DesignCandidate& c = search.all[i];
    if (c.meets && !search.chosen) search.chosen = i;
    if (!std::isnan(c.worst_sfdr_db) &&
        (!search.best || c.worst_sfdr_db > search.all[*search.best].worst_sfdr_db)) {
      search.best = i;
    }
  }
  return search;
}

using testsupport::PrintTo;

struct DesignCase {
  const char* name;
  double target;
  std::size_t smallest_samples;
  bool quarter_wave = false;
};

class DdsDesignTest : public ::testing::TestWithParam<DesignCase> {};

TEST_P(DdsDesignTest, ChoosesWhatAnExhaustiveSearchChooses) {
  const double target = GetParam().target;
  const Exhaustive search = Search(target, GetParam().smallest_samples, GetParam().quarter_wave);
  DesignLimits limits = kLimits;
  limits.smallest_samples = GetParam().smallest_samples;
  limits.quarter_wave = GetParam().quarter_wave;
  std::vector<double> progress;
  const DdsDesign design = DesignTable(
      target, kAccumulator, Sine, [&](double done) { progress.push_back(done); }, limits);

  // Weighed: every candidate up to the chosen one, in the search's order.
  const std::size_t weighed = search.chosen ? *search.chosen + 1 : search.all.size();
  ASSERT_EQ(design.weighed.size(), weighed);
  for (std::size_t i = 0; i < weighed; ++i) {
    SCOPED_TRACE(std::to_string(search.all[i].samples) + " x " +
                 std::to_string(search.all[i].bits));
    EXPECT_EQ(design.weighed[i].samples, search.all[i].samples);
    EXPECT_EQ(design.weighed[i].bits, search.all[i].bits);
    EXPECT_EQ(design.weighed[i].rom_bits, search.all[i].rom_bits);
    EXPECT_TRUE(Same(design.weighed[i].worst_sfdr_db, search.all[i].worst_sfdr_db));
    EXPECT_EQ(design.weighed[i].worst_sfdr_step, search.all[i].worst_sfdr_step);
    EXPECT_TRUE(Same(design.weighed[i].worst_snr_db, search.all[i].worst_snr_db));
    EXPECT_EQ(design.weighed[i].meets, search.all[i].meets);
  }
  EXPECT_EQ(design.chosen, search.chosen);
  EXPECT_EQ(design.refusal.has_value(), !search.chosen.has_value());
  EXPECT_EQ(progress.size(), weighed);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  if (search.chosen) {
    EXPECT_EQ(progress.back(), 1);
  } else {
    ASSERT_TRUE(search.best.has_value());
    EXPECT_EQ(design.best, search.best);
    EXPECT_EQ(design.refusal, DdsDesign::Refusal::kUnreached);
  }
}

// Truncation first (the smallest N), then rounding (B), then neither: no
// table of up to 256 x 12 reaches 200 dB. From 8 samples on, as a
// quarter-wave table of two words at least needs, a target that 2 samples
// met takes 8, and its ROM is a quarter's.
INSTANTIATE_TEST_SUITE_P(Targets, DdsDesignTest,
                         ::testing::Values(DesignCase{"Sfdr10", 10.0, 2},
                                           DesignCase{"Sfdr30", 30.0, 2},
                                           DesignCase{"Sfdr45", 45.0, 2},
                                           DesignCase{"Sfdr55", 55.0, 2},
                                           DesignCase{"Sfdr200Unreached", 200.0, 2},
                                           DesignCase{"QuarterSfdr10", 10.0, 8, true},
                                           DesignCase{"QuarterSfdr55", 55.0, 8, true}),
                         testsupport::RowName());

// A table that cannot be had in a shape is passed over: with the sines of
// an odd number of bits withheld, 45 dB takes the first even B that meets
// it, where the exhaustive search's choice has an odd one.
TEST(DdsDesignTest, PassesOverTablesThatCannotBeHad) {
  const Exhaustive search = Search(45.0, 2);
  ASSERT_TRUE(search.chosen.has_value());
  const DesignCandidate& unhindered = search.all[*search.chosen];
  ASSERT_EQ(unhindered.bits % 2, 1) << "the case needs an odd B";
  const auto even = [](std::size_t samples, int bits) {
    return bits % 2 == 0 ? Sine(samples, bits) : std::vector<std::int32_t>{};
  };
  const DdsDesign design = DesignTable(45.0, kAccumulator, even, {}, kLimits);
  ASSERT_TRUE(design.chosen.has_value());
  const DesignCandidate& chosen = design.weighed[*design.chosen];
  EXPECT_EQ(chosen.bits % 2, 0);
  for (const DesignCandidate& candidate : design.weighed) {
    if (candidate.bits % 2 == 0) continue;
    EXPECT_TRUE(std::isnan(candidate.worst_sfdr_db));
    EXPECT_FALSE(candidate.meets);
  }
  // The first even-B candidate of the exhaustive search that meets 45 dB.
  for (const DesignCandidate& candidate : search.all) {
    if (candidate.bits % 2 != 0 || !candidate.meets) continue;
    EXPECT_EQ(chosen.samples, candidate.samples);
    EXPECT_EQ(chosen.bits, candidate.bits);
    break;
  }
}

TEST(DdsDesignRefusalTest, NeedsATargetAndAnAccumulator) {
  const auto never = [](std::size_t, int) -> std::vector<std::int32_t> {
    ADD_FAILURE() << "no table is made";
    return {};
  };
  EXPECT_EQ(DesignTable(std::numeric_limits<double>::quiet_NaN(), 32, never).refusal,
            DdsDesign::Refusal::kTarget);
  EXPECT_EQ(DesignTable(60, 0, never).refusal, DdsDesign::Refusal::kAccumulator);
  EXPECT_EQ(DesignTable(60, 65, never).refusal, DdsDesign::Refusal::kAccumulator);
}

}  // namespace
}  // namespace analysis
