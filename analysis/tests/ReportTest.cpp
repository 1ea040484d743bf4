// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "analysis/Report.h"

namespace analysis {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// A synthesizer of a 16-bit accumulator at step 1 with figures made up.
SynthesizerReport Synthesizer(double f_out_hz, int period_bits, double sfdr_db,
                              std::optional<double> worst_spur_hz) {
  SynthesizerReport synthesizer;
  synthesizer.settings = {960000, 16, 1};
  DdsFigures& figures = synthesizer.figures;
  figures.f_out_hz = f_out_hz;
  figures.period_bits = period_bits;
  figures.sfdr_db = sfdr_db;
  figures.worst_spur_hz = worst_spur_hz;
  figures.snr_db = 38.5;
  return synthesizer;
}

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
  figures.quantization_sfdr_db = kUndefined;
  return figures;
}

Report Of(const TableFigures& table, std::optional<SynthesizerReport> synthesizer = {}) {
  return {table, std::move(synthesizer), {}, {}, {}, {}};
}

// +inf, -inf and an undefined figure each as their own text.
TEST(ReportJsonTest, HoldsExactlyTheKeysAndTellsInfinitiesFromUndefined) {
  EXPECT_EQ(ReportJson(Of(Sample())),
            "{\"samples\": 256, \"bits\": 8, \"signed\": false, \"periods\": 1, "
            "\"clamped\": 3, \"max_error_lsb\": 0.5, \"rms_error_lsb\": 0.25, \"dc\": 127.5, "
            "\"fundamental\": 127, \"thd_db\": \"-inf\", \"sfdr_db\": \"inf\", "
            "\"quantization_snr_db\": 49.5, \"quantization_sfdr_db\": null}\n");
  const std::string with = ReportJson(Of(Sample(), Synthesizer(14.6484375, 16, 40.25, 1000.5)));
  EXPECT_TRUE(
      with.ends_with(", \"dds\": {\"f_out_hz\": 14.6484375, \"period_samples\": 65536, "
                     "\"sfdr_db\": 40.25, \"worst_spur_hz\": 1000.5, \"snr_db\": 38.5, "
                     "\"clock_hz\": 960000, \"accumulator_bits\": 16, \"step\": 1, "
                     "\"frequency_asked_hz\": null, \"difference_hz\": null, "
                     "\"difference_ppm\": null, \"worst_sfdr_db\": null, "
                     "\"worst_sfdr_step\": null, \"worst_snr_db\": null, \"spurs\": []}}\n"))
      << with;
  EXPECT_NE(ReportJson(Of(Sample(), Synthesizer(500, 1, kInfinity, std::nullopt)))
                .find("{\"f_out_hz\": 500, \"period_samples\": 2, \"sfdr_db\": \"inf\", "
                      "\"worst_spur_hz\": null, "),
            std::string::npos);
}

// Steps and bins of 64 bits as whole numbers, which a double would round.
TEST(ReportJsonTest, SynthesizerWithEverything) {
  SynthesizerReport synthesizer = Synthesizer(1e6, 64, 90.5, 3e6);
  synthesizer.settings = {50e6, 64, 0xFFFFFFFFFFFFFFFF};
  synthesizer.asked = AskedFrequency{1e6, -0.25, -0.25};
  synthesizer.figures.worst_case = DdsWorstCase{84.25, 9223372036854775808u, 80.5};
  synthesizer.figures.spurs = {
      {18446744073709551ull, 5e7 / 1000, -90.5, SpurSource::kPhaseTruncation, -1},
      {3, 1.5, -kInfinity, SpurSource::kTableHarmonic, 3}};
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
  figures.dc = 0.1 + 0.2;
  EXPECT_NE(ReportJson(Of(figures)).find("\"dc\": 0.30000000000000004,"), std::string::npos);
}

DesignReport Design() {
  DesignReport design{60, 32, 8, {}};
  design.design.weighed = {{2, 1, 2, kUndefined, 0, kUndefined, false},
                           {2, 2, 4, 9.5, 1, 9.25, false},
                           {1024, 12, 12288, 61.13, 4194304, 59.75, true}};
  design.design.chosen = 2;
  design.design.best = 2;
  return design;
}

TEST(ReportJsonTest, DesignAndQuarter) {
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

TEST(ReportTextTest, GermanLabelsAndDecimalCommas) {
  const std::string text = ReportText(Of(Sample(), Synthesizer(14.6484375, 16, 40.25, 1000.5)));
  // 2^64 clocks: more than a std::uint64_t holds.
  EXPECT_NE(ReportText(Of(Sample(), Synthesizer(1, 64, 1, 1)))
                .find("  Periode:                               18446744073709551616 Takte\n"),
            std::string::npos);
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
           "  Takt:                                  960000 Hz\n",
           "  Akkumulator:                           16 Bit\n",
           "  Schritt:                               1\n",
           "  Ausgangsfrequenz:                      14,648438 Hz\n",
           "  Periode:                               65536 Takte\n",
           "  Stärkste Nebenlinie:                   1000,500000 Hz\n",
           "  Rauschabstand (SNR):                   38,50 dB\n",
           "  Schlechtester SFDR aller Schritte:     – (nur für 2^k Stützstellen)\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  EXPECT_EQ(text.find("Gewünschte Frequenz"), std::string::npos);
  EXPECT_EQ(text.find("Nebenlinien:"), std::string::npos);
}

TEST(ReportTextTest, EnglishLabelsAndDecimalPoints) {
  TableFigures figures = Sample();
  figures.periods = 2;
  const std::string text = ReportText(Of(figures, Synthesizer(14.6484375, 16, 40.25, std::nullopt)),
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
           "  Clock:                                 960000 Hz\n",
           "  Accumulator:                           16 bits\n",
           "  Output frequency:                      14.648438 Hz\n",
           "  Period:                                65536 clocks\n",
           "  Strongest spur:                        none\n",
           "  Worst SNR of all steps:                – (only for 2^k samples)\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  EXPECT_EQ(ReportText(Of(Sample())).find("Mehr als eine Periode"), std::string::npos);
}

// The frequency asked for, the worst case and the spurs in columns, each
// spur's source named as the reader knows it.
TEST(ReportTextTest, SynthesizerWithEverything) {
  SynthesizerReport synthesizer = Synthesizer(1000000.0465, 32, 90.5, 3e6);
  synthesizer.settings = {12.5e6, 32, 343597};
  synthesizer.asked = AskedFrequency{1e6, 0.0465, 0.0465};
  synthesizer.figures.worst_case = DdsWorstCase{84.25, 1048576, 80.5};
  synthesizer.figures.spurs = {{1, 3e6, -90.5, SpurSource::kPhaseTruncation, -1},
                               {2, 125000.25, -100.13, SpurSource::kTableHarmonic, -3},
                               {3, 5e6, -101, SpurSource::kPhaseTruncation, 0},
                               {4, 6e6, -110, SpurSource::kPhaseTruncation, 5}};
  const Report report{std::nullopt, synthesizer, {}, {}, {}, {}};
  EXPECT_EQ(ReportText(report),
            "Synthesizer\n"
            "  Takt:                                  12500000 Hz\n"
            "  Akkumulator:                           32 Bit\n"
            "  Schritt:                               343597\n"
            "  Gewünschte Frequenz:                   1000000 Hz\n"
            "  Abweichung:                            0,046500000 Hz (0,046500 ppm)\n"
            "  Ausgangsfrequenz:                      1000000,046500 Hz\n"
            "  Periode:                               4294967296 Takte\n"
            "  Störfreier Dynamikbereich (SFDR):      90,50 dB\n"
            "  Stärkste Nebenlinie:                   3000000,000000 Hz\n"
            "  Rauschabstand (SNR):                   38,50 dB\n"
            "  Schlechtester SFDR aller Schritte:     84,25 dB (Schritt 1048576)\n"
            "  Schlechtester SNR aller Schritte:      80,50 dB\n"
            "  Die 4 stärksten Nebenlinien:\n"
            "    3000000,000000 Hz   −90,50 dBc  Phasenabschneidung, Bild der Grundschwingung\n"
            "     125000,250000 Hz  −100,13 dBc  Oberschwingung 3 der Tabelle\n"
            "    5000000,000000 Hz  −101,00 dBc  Phasenabschneidung, Bild des Gleichanteils\n"
            "    6000000,000000 Hz  −110,00 dBc  Phasenabschneidung, Bild der Oberschwingung 5\n");
  const std::string english = ReportText(report, ReportLanguage::kEnglish);
  for (const char* line : {
           "  Frequency asked for:                   1000000 Hz\n",
           "  Difference:                            0.046500000 Hz (0.046500 ppm)\n",
           "  Worst SFDR of all steps:               84.25 dB (step 1048576)\n",
           "  The 4 strongest spurs:\n",
           "    3000000.000000 Hz   −90.50 dBc  phase truncation, image of the fundamental\n",
           "     125000.250000 Hz  −100.13 dBc  harmonic 3 of the table\n",
           "    5000000.000000 Hz  −101.00 dBc  phase truncation, image of the DC\n",
           "    6000000.000000 Hz  −110.00 dBc  phase truncation, image of harmonic 5\n",
       }) {
    EXPECT_NE(english.find(line), std::string::npos) << line << "\nin\n" << english;
  }
}

// The design before the quarter before the figures, as they came about.
TEST(ReportTextTest, DesignAndQuarterBeforeTheFigures) {
  const std::string text =
      ReportText(Report{Sample(), std::nullopt, Design(), QuarterReport{4096, -3}, {}, {}});
  EXPECT_TRUE(text.starts_with(
      "Entwurf\n"
      "  Ziel:                                  SFDR ≥ 60,00 dB bei jedem Schritt eines "
      "32-Bit-Akkumulators\n"
      "  Werte zu B Bit:                        die der Formel zu 8 Bit mal 2^(B−8)\n"
      "  Gewählt:                               1024 Stützstellen zu 12 Bit (12288 ROM-Bits)\n"
      "  Abgewogen (SFDR und SNR des jeweils schlechtesten Schritts):\n"
      "       N   B  ROM-Bits      SFDR       SNR\n"
      "       2   1         2      – dB      – dB\n"
      "       2   2         4   9,50 dB   9,25 dB\n"
      "    1024  12     12288  61,13 dB  59,75 dB\n"
      "Viertelwelle\n"
      "  Geschrieben:                           Stützstellen 1 bis 1024 von 4096\n"
      "  Mitte MID (Stützstellen 0 und 2048):   −3\n"
      "Tabellenanalyse\n"))
      << text;
  const std::string english =
      ReportText(Report{std::nullopt, std::nullopt, Design(), QuarterReport{8, 128}, {}, {}},
                 ReportLanguage::kEnglish);
  for (const char* line : {
           "  Target:                                SFDR ≥ 60.00 dB at every step of a 32-bit "
           "accumulator\n",
           "  Values of B bits:                      the formula's of 8 bits times 2^(B−8)\n",
           "  Chosen:                                1024 samples of 12 bits (12288 ROM bits)\n",
           "       N   B  ROM bits      SFDR       SNR\n",
           "  Written:                               samples 1 to 2 of 8\n",
           "  Midpoint MID (samples 0 and 4):        128\n",
       }) {
    EXPECT_NE(english.find(line), std::string::npos) << line << "\nin\n" << english;
  }
}

TEST(GermanNumberTest, SignsAndLimits) {
  EXPECT_EQ(GermanNumber(-3.25, 1), "−3,2");  // ties to even, as the double is exact
  EXPECT_EQ(GermanNumber(-0.004, 2), "−0,00");
  EXPECT_EQ(GermanNumber(1234.5678, 2), "1234,57");
  EXPECT_EQ(GermanNumber(-kInfinity, 2), "−∞");
}

}  // namespace
}  // namespace analysis
