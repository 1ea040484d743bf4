// SPDX-License-Identifier: MIT
// The report's text in each language: labels, decimal separators and the
// columns of the spur list and the design's candidates.
#include <gtest/gtest.h>

#include <string>

#include "ReportText.h"
#include "analysis/ReportRows.h"
#include "catalogue/Catalogue.h"

namespace cli {
namespace {

using analysis::AskedFrequency;
using analysis::DdsWorstCase;
using analysis::DesignReport;
using analysis::QuarterReport;
using analysis::Report;
using analysis::SpurSource;
using analysis::SynthesizerReport;
using analysis::TableFigures;

using analysis::report_rows::Design;
using analysis::report_rows::kInfinity;
using analysis::report_rows::kUndefined;
using analysis::report_rows::Of;
using analysis::report_rows::Sample;
using analysis::report_rows::Synthesizer;

// Each test speaks the language it names; the code's own texts after it.
class ReportTextTest : public ::testing::Test {
 protected:
  // ASSERT_EQ leaves just this helper, not the test that called it. If the catalogue fails to
  // load, the test is marked failed and still runs on, so the text mismatches that follow are a
  // consequence of this first failure.
  static void Speak(const char* language) {
    // The macro has to expand to a string literal, because TearDown joins "/none" to it at compile
    // time. The language goes in as a list of one, so the name that comes back tells whether that
    // language was really the one loaded.
    ASSERT_EQ(catalogue::LoadCatalogue(MORVANE_BUILD_CATALOGUES, {language}), language);
  }
  // The language is not passed to ReportText but set beforehand through LoadCatalogue, so it would
  // carry over into whichever test runs next in the same process. An empty language list and the
  // "/none" path undo it; the result is not checked.
  void TearDown() override { catalogue::LoadCatalogue(MORVANE_BUILD_CATALOGUES "/none", {}); }
};

TEST_F(ReportTextTest, GermanLabelsAndDecimalCommas) {
  Speak("de");
  // The figures hang together: 960000 Hz / 2^16 at step 1 is 14.6484375 Hz, shown with six
  // decimals as 14,648438, and the period is 2^16 = 65536 clocks. The last argument is the
  // frequency of the strongest spur.
  const std::string text = ReportText(Of(Sample(), Synthesizer(14.6484375, 16, 40.25, 1000.5)));
  // 2^64 clocks: more than a std::uint64_t holds.
  EXPECT_NE(ReportText(Of(Sample(), Synthesizer(1, 64, 1, 1)))
                .find("  Periode:                               18446744073709551616 Takte\n"),
            std::string::npos);
  // The needles keep their indent, padding and line end, so they check the layout as well as the
  // words. Values start after 41 characters, counted as characters and not as bytes: "ü" and "ö"
  // take two bytes in UTF-8, yet their lines are padded like the rest.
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
    // EXPECT rather than ASSERT lets the loop go on, so one run names all the lines that are
    // absent, with the full text beside them.
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  // Optional lines are left out altogether when their data is absent, not printed with a dash. The
  // colon in the next needle matters too: "Nebenlinien:" does not match the line "Stärkste
  // Nebenlinie:", which this report does have.
  EXPECT_EQ(text.find("Gewünschte Frequenz"), std::string::npos);
  EXPECT_EQ(text.find("Nebenlinien:"), std::string::npos);
}

TEST_F(ReportTextTest, EnglishLabelsAndDecimalPoints) {
  Speak("en");
  TableFigures figures = Sample();
  // More than one period in the table brings an extra line that says what the distortion was
  // measured against. The last check of this test takes the unchanged Sample() to show that the
  // line stays away otherwise.
  figures.periods = 2;
  const std::string text =
      ReportText(Of(figures, Synthesizer(14.6484375, 16, 40.25, std::nullopt)));
  // The two literals about periods have no comma between them and so form one needle, which also
  // checks that the explanation directly follows the count. The absent spur reads "none", while a
  // worst case that was not computed reads "–" with its reason.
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
  EXPECT_EQ(ReportText(Of(Sample())).find("More than one period"), std::string::npos);
}

// The frequency asked for, the worst case and the spurs in columns, each
// spur's source named as the reader knows it.
TEST_F(ReportTextTest, SynthesizerWithEverything) {
  // The helper supplies the frequency, accumulator width, SFDR and strongest spur; the lines below
  // replace or add the rest. ReportText prints these figures as they are handed over, so the
  // expected text follows the values set here.
  SynthesizerReport synthesizer = Synthesizer(1000000.0465, 32, 90.5, 3e6);
  // The step is odd and so shares no factor with 2^32: the accumulator passes through all
  // 4294967296 states before it repeats, which is the period expected below.
  synthesizer.settings = {12.5e6, 32, 343597};
  // At 1 MHz one hertz is one ppm, hence the same 0.0465 twice. The text tells them apart by their
  // decimals: nine for the difference in Hz, six for the ppm.
  synthesizer.asked = AskedFrequency{1e6, 0.0465, 0.0465};
  synthesizer.figures.worst_case = DdsWorstCase{84.25, 1048576, 80.5};
  // The last number is a signed harmonic, and its sign is dropped in the text: −3 reads as
  // harmonic 3. For phase truncation, −1 becomes the fundamental, 0 the DC and 5 harmonic 5. The
  // first number of each entry does not appear in the report.
  synthesizer.figures.spurs = {{1, 3e6, -90.5, SpurSource::kPhaseTruncation, -1},
                               {2, 125000.25, -100.13, SpurSource::kTableHarmonic, -3},
                               {3, 5e6, -101, SpurSource::kPhaseTruncation, 0},
                               {4, 6e6, -110, SpurSource::kPhaseTruncation, 5}};
  const Report report{std::nullopt, synthesizer, {}, {}, {}, {}};
  Speak("de");
  // Comparing the whole text also catches a line too many or out of order. The spurs need columns
  // aligned on the decimal separator, so 125000,25 and −90,50 are padded to the width of their
  // longest neighbours.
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
  // The same report object is rendered again: labels and separators are chosen when ReportText
  // runs, so nothing in the report is tied to a language.
  Speak("en");
  const std::string english = ReportText(report);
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

// The design before the quarter before the figures, as they came about;
// the best candidate of each N, or every one, and what "–" means where one
// shows.
TEST_F(ReportTextTest, DesignAndQuarterBeforeTheFigures) {
  Speak("de");
  // For a table of 4096 the quarter covers samples 1 to 4096 / 4 = 1024, and MID stands for
  // samples 0 and 4096 / 2 = 2048. Its −3 is printed with a true minus sign, not a hyphen.
  const Report report{Sample(), std::nullopt, Design(), QuarterReport{4096, -3}, {}, {}};
  const std::string text = ReportText(report);
  // The short table has one row for N = 2, the candidate of 2 bits, since the one of 1 bit has no
  // figure. With no "–" in the rows its legend is left out, and "Viertelwelle" follows at once.
  EXPECT_TRUE(text.starts_with(
      "Entwurf\n"
      "  Ziel:                                  SFDR ≥ 60,00 dB bei jedem Schritt eines "
      "32-Bit-Akkumulators\n"
      "  Werte zu B Bit:                        die der Formel zu 8 Bit mal 2^(B−8)\n"
      "  Gewählt:                               1024 Stützstellen zu 12 Bit (12288 ROM-Bits für "
      "ihr Viertel)\n"
      "  Die beste abgewogene Tabelle jedes N (SFDR und SNR ihres schlechtesten Schritts):\n"
      "       N   B  ROM-Bits      SFDR       SNR\n"
      "       2   2         4   9,50 dB   9,25 dB\n"
      "    1024  12     12288  61,13 dB  59,75 dB\n"
      "Viertelwelle\n"
      "  Geschrieben:                           Stützstellen 1 bis 1024 von 4096\n"
      "  Mitte MID (Stützstellen 0 und 2048):   −3\n"
      "Tabellenanalyse\n"))
      << text;
  // Passing true lists the candidates without picking the best of each N. The row of 1 bit now
  // shows "– dB", which is what brings in the legend.
  EXPECT_NE(ReportText(report, true)
                .find("  Abgewogen (SFDR und SNR des jeweils schlechtesten Schritts):\n"
                      "       N   B  ROM-Bits      SFDR       SNR\n"
                      "       2   1         2      – dB      – dB\n"
                      "       2   2         4   9,50 dB   9,25 dB\n"
                      "    1024  12     12288  61,13 dB  59,75 dB\n"
                      "  –: keine Zahl: die Rundung auf B Bit bricht die Viertelwellen-Symmetrie, "
                      "oder\n  die Tabelle spielt nichts\nViertelwelle\n"),
            std::string::npos);
  Speak("en");
  // A small table makes the quarter's limits easy to check: 8 / 4 = 2 samples written, and the
  // midpoint at samples 0 and 8 / 2 = 4.
  const std::string english =
      ReportText(Report{std::nullopt, std::nullopt, Design(), QuarterReport{8, 128}, {}, {}});
  for (const char* line : {
           "  Target:                                SFDR ≥ 60.00 dB at every step of a 32-bit "
           "accumulator\n",
           "  Values of B bits:                      the formula's of 8 bits times 2^(B−8)\n",
           "  Chosen:                                1024 samples of 12 bits (12288 ROM bits for "
           "its quarter)\n",
           "  The best of each N weighed (SFDR and SNR of its worst step):\n"
           "       N   B  ROM bits      SFDR       SNR\n",
           "  Written:                               samples 1 to 2 of 8\n",
           "  Midpoint MID (samples 0 and 4):        128\n",
       }) {
    EXPECT_NE(english.find(line), std::string::npos) << line << "\nin\n" << english;
  }
  // Without a quarter the ROM holds the whole table.
  EXPECT_NE(ReportText(Report{std::nullopt, std::nullopt, Design(), std::nullopt, {}, {}})
                .find("(12288 ROM bits)\n"),
            std::string::npos);
}

// An interpolating synthesizer's design, its candidates weighed in the
// order of their ROM bits: a bound shows as "≤", a table that could not be
// had as "–"; the short table keeps the chosen candidate of its N, and of
// another N the highest figure, an exact one before a bound.
analysis::InterpolatedDesignReport InterpolatedDesign() {
  using analysis::InterpolatedCandidate;
  using analysis::Weighing;
  analysis::InterpolatedDesignReport report{110, 32, 16, {}};
  std::vector<InterpolatedCandidate>& weighed = report.design.weighed;
  // The rows cover the ways a candidate can show. An F range prints as "1–16", or as "3" when both
  // ends agree; kUndefined prints "– dB", an absent SNR a bare "–", and kNoTable dashes out the
  // widths and ROM bits too. Where there is a table, the ROM bits are N (B + D), as in 4 (7 + 8) =
  // 60.
  weighed = {
      {2, 1, 1, 16, 1, 4, Weighing::kExact, kUndefined, 0, kUndefined, false},
      {4, 7, 1, 16, 8, 60, Weighing::kTableBound, 45.094, 1073741824, std::nullopt, false},
      {4, 8, 3, 3, 8, 64, Weighing::kExact, 50.5, 12345, 48.25, false},
      {8, 16, 1, 16, 0, 0, Weighing::kNoTable, kUndefined, 0, std::nullopt, false},
      {1024, 17, 9, 16, 11, 28672, Weighing::kTruncationBound, 110.466, 4095, std::nullopt, false},
      {1024, 18, 9, 9, 11, 29696, Weighing::kExact, 110.4667, 4095, 105.333, true},
  };
  // An index into weighed, counted from 0: the row of 1024 samples of 18 bits. Rows added or moved
  // ahead of it must change this number, or the "Chosen" line and the short table will follow
  // another candidate.
  report.design.chosen = 5;
  return report;
}

TEST_F(ReportTextTest, InterpolatedDesignAndItsTables) {
  Speak("de");
  Report report;
  report.interpolated_design = InterpolatedDesign();
  // The expected lines follow from these numbers: 1024 / 4 = 256 words per quarter, 256 (18 + 11)
  // = 7424 ROM bits, and 1024 · 2^9 = 524288 played entries.
  report.interpolation = analysis::InterpolationReport{1024, 18, 9, 11, true, 19};
  // Of N = 4 the exact 50.5 dB is kept over the bound of 45.094, and of N = 1024 the chosen
  // candidate. No bound is left in the short table, so the legend for "≤" is absent while that for
  // "–" stays.
  EXPECT_EQ(ReportText(report),
            "Entwurf\n"
            "  Ziel:                                  SFDR ≥ 110,00 dB bei jedem Schritt eines "
            "32-Bit-Akkumulators\n"
            "  Werte zu B Bit:                        die der Formel zu 16 Bit mal 2^(B−16)\n"
            "  Gewählt:                               1024 Stützstellen zu 18 Bit, F = 9, "
            "Differenzen zu 11 Bit (29696 ROM-Bits insgesamt)\n"
            "  Die beste abgewogene Tabelle jedes N (SFDR und SNR ihres schlechtesten Schritts):\n"
            "       N   B     F  D-Bits  ROM-Bits       SFDR        SNR\n"
            "       2   1  1–16       1         4       – dB       – dB\n"
            "       4   8     3       8        64   50,50 dB   48,25 dB\n"
            "       8  16  1–16       –         –          –          –\n"
            "    1024  18     9      11     29696  110,47 dB  105,33 dB\n"
            "  –: keine Zahl: die Rundung auf B Bit bricht die Viertelwellen-Symmetrie, eine\n"
            "  Differenz braucht mehr als 24 Bit, die gespielte Tabelle hätte mehr als 2^24\n"
            "  Einträge, oder die Tabelle spielt nichts\n"
            "Interpolation\n"
            "  Nachkommabits F:                       9\n"
            "  Differenzentabelle:                    256 Wörter zu 11 Bit, mit Vorzeichen\n"
            "  Gespielte Tabelle:                     524288 Einträge\n"
            "  ROM-Bits insgesamt:                    7424 (die Viertel beider Tabellen)\n");
  Speak("en");
  const std::string all = ReportText(report, true);
  // The full list shows the bounds, so the SFDR column grows by two characters to fit "≤ " and the
  // legend for it appears. The rows sit in one needle, which pins down their order and alignment
  // together.
  for (const char* line : {
           "  Chosen:                                1024 samples of 18 bits, F = 9, differences "
           "of 11 bits (29696 ROM bits in all)\n",
           "  Weighed (SFDR and SNR of the worst step of each):\n"
           "       N   B     F  D bits  ROM bits         SFDR        SNR\n"
           "       2   1  1–16       1         4         – dB       – dB\n"
           "       4   7  1–16       8        60   ≤ 45.09 dB          –\n"
           "       4   8     3       8        64     50.50 dB   48.25 dB\n"
           "       8  16  1–16       –         –            –          –\n"
           "    1024  17  9–16      11     28672  ≤ 110.47 dB          –\n"
           "    1024  18     9      11     29696    110.47 dB  105.33 dB\n"
           "  ≤: at most this, the figure of one step, which ruled the candidate out\n"
           "  without the exact analysis of every step\n",
           "  Difference table:                      256 words of 11 bits, signed\n",
           "  Played table:                          524288 entries\n",
           "  ROM bits in all:                       7424 (the quarters of both tables)\n",
       }) {
    EXPECT_NE(all.find(line), std::string::npos) << line << "\nin\n" << all;
  }
  // A whole table's ROM: both tables whole, 1024 (18 + 11) bits.
  report.interpolation->quarter = false;
  // The label has to be part of the needle: the design's "Chosen" line also contains 29696, so a
  // search for the number alone would succeed whatever the interpolation section said.
  EXPECT_NE(ReportText(report).find("  ROM bits in all:                       29696\n"),
            std::string::npos);
}

}  // namespace
}  // namespace cli
