// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "analysis/Report.h"
#include "analysis/ReportRows.h"

namespace analysis {
namespace {

using report_rows::Design;
using report_rows::kInfinity;
using report_rows::kUndefined;
using report_rows::Of;
using report_rows::Sample;
using report_rows::Synthesizer;

// +inf, -inf and an undefined figure each as their own text.
TEST(ReportJsonTest, HoldsExactlyTheKeysAndTellsInfinitiesFromUndefined) {
  // The whole text is compared, so an added key, a changed order or a lost final newline fails
  // here. JSON has no literal for infinity, hence the quoted \"inf\" and \"-inf\", while null is
  // left for the undefined figure.
  EXPECT_EQ(ReportJson(Of(Sample())),
            "{\"samples\": 256, \"bits\": 8, \"signed\": false, \"periods\": 1, "
            "\"clamped\": 3, \"max_error_lsb\": 0.5, \"rms_error_lsb\": 0.25, \"dc\": 127.5, "
            "\"fundamental\": 127, \"thd_db\": \"-inf\", \"sfdr_db\": \"inf\", "
            "\"quantization_snr_db\": 49.5, \"quantization_sfdr_db\": null}\n");
  // The figures agree with each other: step 1 of a 16-bit accumulator at 960000 Hz repeats after
  // 2^16 = 65536 samples, 960000 / 65536 = 14.6484375 Hz. With no asked frequency and no worst
  // case their keys stay, as null, and an empty spur list is [].
  const std::string with = ReportJson(Of(Sample(), Synthesizer(14.6484375, 16, 40.25, 1000.5)));
  EXPECT_TRUE(
      with.ends_with(", \"dds\": {\"f_out_hz\": 14.6484375, \"period_samples\": 65536, "
                     "\"sfdr_db\": 40.25, \"worst_spur_hz\": 1000.5, \"snr_db\": 38.5, "
                     "\"clock_hz\": 960000, \"accumulator_bits\": 16, \"step\": 1, "
                     "\"frequency_asked_hz\": null, \"difference_hz\": null, "
                     "\"difference_ppm\": null, \"worst_sfdr_db\": null, "
                     "\"worst_sfdr_step\": null, \"worst_snr_db\": null, \"spurs\": []}}\n"))
      << with;
  // An infinite SFDR comes with no worst spur: the level is the text \"inf\", the frequency null.
  // One accumulator bit gives a period of 2.
  EXPECT_NE(ReportJson(Of(Sample(), Synthesizer(500, 1, kInfinity, std::nullopt)))
                .find("{\"f_out_hz\": 500, \"period_samples\": 2, \"sfdr_db\": \"inf\", "
                      "\"worst_spur_hz\": null, "),
            std::string::npos);
}

// Steps and bins of 64 bits as whole numbers, which a double would round.
TEST(ReportJsonTest, SynthesizerWithEverything) {
  SynthesizerReport synthesizer = Synthesizer(1e6, 64, 90.5, 3e6);
  // The step is 2^64 - 1; passed through a double it would print as 18446744073709551616.
  synthesizer.settings = {50e6, 64, 0xFFFFFFFFFFFFFFFF};
  synthesizer.asked = AskedFrequency{1e6, -0.25, -0.25};
  // The step is 2^63, one more than a signed 64-bit integer holds.
  synthesizer.figures.worst_case = DdsWorstCase{84.25, 9223372036854775808u, 80.5};
  // The first bin is odd and above 2^53, so no double holds it. The two spurs cover both source
  // texts, a negative harmonic number and a level of minus infinity.
  synthesizer.figures.spurs = {
      {18446744073709551ull, 5e7 / 1000, -90.5, SpurSource::kPhaseTruncation, -1},
      {3, 1.5, -kInfinity, SpurSource::kTableHarmonic, 3}};
  // The report has no table, but ends_with leaves the start of the text unchecked; only the tail
  // from clock_hz on is held.
  const std::string json = ReportJson(Report{std::nullopt, synthesizer, {}, {}, {}, {}});
  EXPECT_TRUE(
      json.ends_with("\"clock_hz\": 5e+07, \"accumulator_bits\": 64, "
                     "\"step\": 18446744073709551615, \"frequency_asked_hz\": 1e+06, "
                     "\"difference_hz\": -0.25, \"difference_ppm\": -0.25, "
                     "\"worst_sfdr_db\": 84.25, \"worst_sfdr_step\": 9223372036854775808, "
                     "\"worst_snr_db\": 80.5, \"spurs\": [{\"bin\": 18446744073709551, "
                     "\"frequency_hz\": 50000, \"level_dbc\": -90.5, \"source\": "
                     "\"truncation\", \"harmonic\": -1}, {\"bin\": 3, \"frequency_hz\": "
                     "1.5, \"level_dbc\": \"-inf\", \"source\": \"harmonic\", "
                     "\"harmonic\": 3}]}}\n"))
      << json;
}

// Shortest text that reads back as the same double.
TEST(ReportJsonTest, NumbersReadBackExactly) {
  TableFigures figures = Sample();
  // The sum in doubles is not the double nearest 0.3, so a text cut to fewer digits would read
  // back as another number. The comma in the searched text makes sure that no digit follows.
  figures.dc = 0.1 + 0.2;
  EXPECT_NE(ReportJson(Of(figures)).find("\"dc\": 0.30000000000000004,"), std::string::npos);
}

TEST(ReportJsonTest, DesignAndQuarter) {
  // Without a table or synthesizer the object opens with the design. The quarter's last sample is
  // derived from the count, 4096 / 4 = 1024, and each rom_bits is samples times bits, as in 1024 *
  // 12 = 12288. The first candidate has undefined levels, which print as null beside a step of 0.
  const std::string json =
      ReportJson(Report{std::nullopt, std::nullopt, Design(), QuarterReport{4096, -3}, {}, {}});
  EXPECT_EQ(json,
            "{\"design\": {\"target_sfdr_db\": 60, \"accumulator_bits\": 32, \"formula_bits\": 8, "
            "\"samples\": 1024, \"bits\": 12, \"rom_bits\": 12288, \"interpolation_bits\": null, "
            "\"candidates\": [{\"samples\": 2, \"bits\": 1, "
            "\"rom_bits\": 2, \"worst_sfdr_db\": null, \"worst_sfdr_step\": 0, "
            "\"worst_snr_db\": null, \"meets\": false}, {\"samples\": 2, \"bits\": 2, "
            "\"rom_bits\": 4, \"worst_sfdr_db\": 9.5, \"worst_sfdr_step\": 1, "
            "\"worst_snr_db\": 9.25, \"meets\": false}, {\"samples\": 1024, \"bits\": 12, "
            "\"rom_bits\": 12288, \"worst_sfdr_db\": 61.13, \"worst_sfdr_step\": 4194304, "
            "\"worst_snr_db\": 59.75, \"meets\": true}]}, \"quarter\": {\"samples\": 4096, "
            "\"first_sample\": 1, \"last_sample\": 1024, \"midpoint\": -3}}\n");
}

}  // namespace
}  // namespace analysis
