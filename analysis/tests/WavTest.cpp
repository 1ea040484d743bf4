// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "analysis/Wav.h"
#include "testsupport/NamedRows.h"

namespace analysis {
namespace {

using testsupport::PrintTo;

// Checks two pieces of integer arithmetic for audio output: how a table value of B bits becomes a
// PCM sample, and how a tone's frequency becomes the step of a 32-bit accumulator at 48000 Hz.
// Each row gives a table shape, one value and the sample it must turn into.
struct PcmCase {
  const char* name;
  formats::TableShape shape;
  std::int32_t value;
  std::int32_t sample;  // of 16 bits up to B = 16, of 24 bits above
};

class PcmSampleTest : public ::testing::TestWithParam<PcmCase> {};

TEST_P(PcmSampleTest, PutsTheBitsAtTheTop) {
  EXPECT_EQ(PcmSample(GetParam().shape, GetParam().value), GetParam().sample);
}

// An unsigned value first loses half its range, then the bits move up to fill 16 or 24: 255 in 8
// bits gives (255 - 128) * 2^8 = 32512, and 131071 in 17 bits gives (131071 - 65536) * 2^7 =
// 8388480. Signed values are only moved, 2047 * 2^4 = 32752. The highest value reaches the top of
// the PCM range only at 16 or 24 bits.
INSTANTIATE_TEST_SUITE_P(
    Ends, PcmSampleTest,
    ::testing::Values(PcmCase{"Unsigned8Lowest", {256, 8, false}, 0, -32768},
                      PcmCase{"Unsigned8Middle", {256, 8, false}, 128, 0},
                      PcmCase{"Unsigned8Highest", {256, 8, false}, 255, 32512},
                      PcmCase{"Unsigned1Low", {256, 1, false}, 0, -32768},
                      PcmCase{"Unsigned1High", {256, 1, false}, 1, 0},
                      PcmCase{"Unsigned16Highest", {256, 16, false}, 65535, 32767},
                      PcmCase{"Signed16Lowest", {256, 16, true}, -32768, -32768},
                      PcmCase{"Signed12Highest", {256, 12, true}, 2047, 32752},
                      PcmCase{"Signed1Lowest", {256, 1, true}, -1, -32768},
                      PcmCase{"Unsigned17Lowest", {256, 17, false}, 0, -8388608},
                      PcmCase{"Unsigned17Highest", {256, 17, false}, 131071, 8388480},
                      PcmCase{"Signed20One", {256, 20, true}, 1, 16},
                      PcmCase{"Unsigned24Lowest", {256, 24, false}, 0, -8388608},
                      PcmCase{"Unsigned24Middle", {256, 24, false}, 8388608, 0},
                      PcmCase{"Unsigned24Highest", {256, 24, false}, 16777215, 8388607},
                      PcmCase{"Signed24Lowest", {256, 24, true}, -8388608, -8388608},
                      PcmCase{"Signed24Highest", {256, 24, true}, 8388607, 8388607}),
    testsupport::RowName());

// round(tone 2^32 / 48000), ties away from zero.
TEST(ToneStepTest, RoundsTheQuotient) {
  EXPECT_EQ(ToneStep(1000), 89478485u);  // 89478485.33
  EXPECT_EQ(ToneStep(12000), 1u << 30);
  // Dividing by 2^32 is exact in a double, so the quotient is a true tie; rounding half to even
  // would give 2.
  EXPECT_EQ(ToneStep(2.5 * 48000 / 4294967296.0), 3u);  // 2.5: away from zero
  // Just under half the sample rate: 2^31 - 89.48 = 2147483558.52, which truncation would turn
  // into 2147483558.
  EXPECT_EQ(ToneStep(23999.999), 2147483559u);
}

}  // namespace
}  // namespace analysis
