// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "analysis/Report.h"

namespace analysis {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TableFigures Sample() {
  TableFigures figures;
  figures.shape = {256, 8, false};
  figures.clamped = 3;
  figures.max_error_lsb = 0.5;
  figures.rms_error_lsb = 0.25;
  figures.dc = 127.5;
  figures.fundamental = 127;
  figures.thd_db = -kInfinity;
  figures.sfdr_db = kInfinity;
  figures.quantization_snr_db = 49.5;
  figures.quantization_sfdr_db = std::numeric_limits<double>::quiet_NaN();
  return figures;
}

// +inf, -inf and an undefined figure each as their own text.
TEST(ReportJsonTest, HoldsExactlyTheKeysAndTellsInfinitiesFromUndefined) {
  EXPECT_EQ(ReportJson(Sample(), std::nullopt),
            "{\"samples\": 256, \"bits\": 8, \"signed\": false, \"periods\": 1, "
            "\"clamped\": 3, \"max_error_lsb\": 0.5, \"rms_error_lsb\": 0.25, \"dc\": 127.5, "
            "\"fundamental\": 127, \"thd_db\": \"-inf\", \"sfdr_db\": \"inf\", "
            "\"quantization_snr_db\": 49.5, \"quantization_sfdr_db\": null}\n");
  const DdsFigures dds{14.6484375, 65536, 40.25, 1000.5};
  const DdsFigures lone{500, 2, kInfinity, std::nullopt};
  const std::string with = ReportJson(Sample(), dds);
  EXPECT_TRUE(
      with.ends_with(", \"dds\": {\"f_out_hz\": 14.6484375, \"period_samples\": 65536, "
                     "\"sfdr_db\": 40.25, \"worst_spur_hz\": 1000.5}}\n"))
      << with;
  EXPECT_TRUE(ReportJson(Sample(), lone)
                  .ends_with("{\"f_out_hz\": 500, \"period_samples\": 2, \"sfdr_db\": \"inf\", "
                             "\"worst_spur_hz\": null}}\n"));
}

// Shortest text that reads back as the same double.
TEST(ReportJsonTest, NumbersReadBackExactly) {
  TableFigures figures = Sample();
  figures.dc = 0.1 + 0.2;
  EXPECT_NE(ReportJson(figures, std::nullopt).find("\"dc\": 0.30000000000000004,"),
            std::string::npos);
}

TEST(ReportTextTest, GermanLabelsAndDecimalCommas) {
  const std::string text = ReportText(Sample(), DdsFigures{14.6484375, 65536, 40.25, 1000.5});
  for (const char* line : {
           "Tabellenanalyse\n",
           "  Stützstellen:                          256\n",
           "  Vorzeichen:                            nein\n",
           "  Begrenzte Werte:                       3\n",
           "  Größter Fehler:                        0,5000 LSB\n",
           "  Gleichanteil:                          127,5000\n",
           "  Klirrfaktor (THD):                     −∞ dB\n",
           "  Störfreier Dynamikbereich (SFDR):      ∞ dB\n",
           "  Rauschabstand der Rundung (SNR):       49,50 dB\n",
           "  SFDR der Rundung:                      – dB\n",
           "Synthesizer\n",
           "  Ausgangsfrequenz:                      14,648438 Hz\n",
           "  Periode:                               65536 Takte\n",
           "  Stärkste Nebenlinie:                   1000,500000 Hz\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
}

TEST(ReportTextTest, EnglishLabelsAndDecimalPoints) {
  TableFigures figures = Sample();
  figures.periods = 2;
  const std::string text = ReportText(figures, DdsFigures{14.6484375, 65536, 40.25, std::nullopt},
                                      ReportLanguage::kEnglish);
  for (const char* line : {
           "Table analysis\n",
           "  Signed:                                no\n",
           "  Periods in the table:                  2\n"
           "  More than one period: measured against the strongest component and its "
           "multiples\n",
           "  Largest error:                         0.5000 LSB\n",
           "  Total harmonic distortion (THD):       −∞ dB\n",
           "  Rounding's SFDR:                       – dB\n",
           "  Output frequency:                      14.648438 Hz\n",
           "  Period:                                65536 clocks\n",
           "  Strongest spur:                        none\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  EXPECT_EQ(ReportText(Sample(), std::nullopt).find("Mehr als eine Periode"), std::string::npos);
}

TEST(GermanNumberTest, SignsAndLimits) {
  EXPECT_EQ(GermanNumber(-3.25, 1), "−3,2");  // ties to even, as the double is exact
  EXPECT_EQ(GermanNumber(-0.004, 2), "−0,00");
  EXPECT_EQ(GermanNumber(1234.5678, 2), "1234,57");
  EXPECT_EQ(GermanNumber(-kInfinity, 2), "−∞");
}

}  // namespace
}  // namespace analysis
