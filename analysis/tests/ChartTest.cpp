// SPDX-License-Identifier: MIT
// The picture as a user gets it: rendered by rsvg-convert, labelled with
// the figures it hands its words, and small enough for the largest table.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/Chart.h"
#include "testsupport/Files.h"
#include "testsupport/NamedRows.h"
#include "testsupport/Subprocess.h"

namespace analysis {
namespace {

using testsupport::PrintTo;

// Words that show what the chart hands them, in the tests' own writing.
class TestWords final : public ChartWords {
 public:
  std::string RoundedDecimal(double value, int decimals) const override {
    return fmt::format("{:.{}f}", value, decimals);
  }
  std::string Title(std::string_view title, const formats::TableShape& shape) const override {
    return fmt::format("{} / {} x {}{}", title, shape.samples, shape.bits,
                       shape.is_signed ? " signed" : "");
  }
  std::string TableHeading() const override { return "table heading"; }
  std::string ErrorHeading() const override { return "error heading"; }
  std::string SpectrumHeading() const override { return "spectrum heading"; }
  std::string Fundamental() const override { return "fundamental"; }
  std::string StrongestHarmonic(std::size_t m, double level_db) const override {
    return fmt::format("harmonic {} at {:.1f} dB", m, level_db);
  }
  // The second line is made of characters that XML reserves, so that the test can see the chart
  // escape what its words return.
  std::vector<std::string> FigureLines(const TableFigures& figures) const override {
    return {fmt::format("clamped {}", figures.clamped), "<&>"};
  }
  std::string SynthesizerHeading() const override { return "synthesizer heading"; }
  std::string FrequencyAxis(std::string_view unit) const override {
    return fmt::format("axis in {}", unit);
  }
  // The frequency arrives already scaled to the unit: 12000 Hz is expected as "12.000000 kHz".
  std::string Tone(double frequency, std::string_view unit) const override {
    return fmt::format("tone {:.6f} {}", frequency, unit);
  }
  std::string StrongestSpur(double frequency, std::string_view unit,
                            double level_dbc) const override {
    return fmt::format("spur {:.6f} {} at {:.1f} dBc", frequency, unit, level_dbc);
  }
  std::string HarmonicLegend() const override { return "harmonic legend"; }
  std::string TruncationLegend() const override { return "truncation legend"; }
  std::string SpursDrawn(std::size_t count, double floor_dbc) const override {
    return fmt::format("{} spurs down to {} dBc", count, floor_dbc);
  }
  // The worst case is optional; the tables charted here have 256 entries, a power of two, for
  // which one is expected.
  std::string SynthesizerFigures(const DdsFigures& figures) const override {
    return figures.worst_case ? fmt::format("worst step {}", figures.worst_case->sfdr_step)
                              : "no worst step";
  }
};

struct ChartCase {
  const char* name;
  formats::TableShape shape;
  std::function<long double(double phase)> formula;  // phase in [0, 1)
  std::vector<std::string> labels;
};

// Samples the formula at k / N, so phase 1 is never reached, and charts the result. The formula's
// values are kept as they are, while the table's are clamped to the shape's range and rounded; the
// analysis gets both and can tell how far they lie apart.
std::string Chart(const ChartCase& c, std::string_view title) {
  std::vector<std::int32_t> values;
  std::vector<long double> formula;
  for (std::size_t k = 0; k < c.shape.samples; ++k) {
    const long double y = c.formula(static_cast<double>(k) / static_cast<double>(c.shape.samples));
    formula.push_back(y);
    // Clamped before the cast, so that a formula beyond full scale still gives a value of the
    // shape. Halves go to the even neighbour: 127.5 at phase 0 of Sine256x8 is stored as 128.
    values.push_back(static_cast<std::int32_t>(
        std::nearbyint(std::clamp<long double>(y, c.shape.Lowest(), c.shape.Highest()))));
  }
  return ChartSvg(title, c.shape, values, formula, AnalyseTable(c.shape, values, formula),
                  TestWords());
}

long double Sine(double phase) {
  return std::sin(2 * std::numbers::pi * phase);
}

// rsvg-convert draws it without a word.
void ExpectRenders(const std::string& svg) {
#ifndef _WIN32
  const testsupport::TempDir dir;
  testsupport::WriteFile(dir.path() / "chart.svg", svg);
  // Run inside the temporary directory, so that the plain file names lead there.
  const testsupport::ProgramRun run =
      testsupport::RunProgram({RSVG_CONVERT, "chart.svg", "-o", "chart.png"}, dir.path());
  // The exit code decides; what the program wrote to its error output is shown only when that is
  // not 0.
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(testsupport::ReadFile(dir.path() / "chart.png").starts_with("\x89PNG"));
#else
  // On Windows nothing is rendered, and the cast keeps the parameter from counting as unused.
  static_cast<void>(svg);
#endif
}

class ChartTest : public ::testing::TestWithParam<ChartCase> {};

TEST_P(ChartTest, RendersWithItsLabels) {
  const ChartCase& c = GetParam();
  // The title holds each kind of character that needs care: angle brackets, an ampersand, quotes
  // and a control character, which XML 1.0 does not allow and which is expected as a question
  // mark.
  const std::string svg = Chart(c, "Welle <1> & \"2\"\x01");
  // A label's ">" and "<" are those of the SVG's own tags, so they tie the match to the start or
  // end of a text element.
  for (const std::string& label : c.labels) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  // Every text escaped, the title's and the words' alike.
  EXPECT_NE(svg.find(">Welle &lt;1&gt; &amp; &quot;2&quot;? / "), std::string::npos);
  EXPECT_NE(svg.find(">&lt;&amp;&gt;</text>"), std::string::npos);
  for (const char* heading : {">table heading<", ">error heading<", ">spectrum heading<"}) {
    EXPECT_NE(svg.find(heading), std::string::npos) << heading;
  }
  // A picture, not a list of every sample.
  EXPECT_LT(svg.size(), 200'000u);

  ExpectRenders(svg);
}

// The figures in the labels follow from the formulas. A square wave's third harmonic has a third
// of the fundamental's amplitude, 20 log10(1/3) = -9.5 dB. A sine of 1.1 times full scale is
// beyond the range where its magnitude passes 1/1.1, about 27 % of the period, hence some 17,900
// of 65536 samples clamped. Sine256x8 swings just from 0 to 255, so none is.
INSTANTIATE_TEST_SUITE_P(
    Tables, ChartTest,
    ::testing::Values(ChartCase{"Sine256x8",
                                {256, 8, false},
                                [](double p) { return 127.5L + 127.5L * Sine(p); },
                                {"/ 256 x 8<", ">fundamental<", ">harmonic ", ">clamped 0<"}},
                      ChartCase{"Square256x8",
                                {256, 8, true},
                                [](double p) { return p < 0.5 ? 127.0L : -127.0L; },
                                {">harmonic 3 at -9.5 dB<", "/ 256 x 8 signed<"}},
                      ChartCase{"Sine4096x12",
                                {4096, 12, false},
                                [](double p) { return 2047.5L + 2047.5L * Sine(p); },
                                {"/ 4096 x 12<"}},
                      ChartCase{"ClampedSine65536x16",
                                {65536, 16, true},
                                [](double p) { return 1.1L * 32767 * Sine(p); },
                                {"/ 65536 x 16 signed<", ">clamped 17926<"}},
                      // The axis marks at the ends of the widest range.
                      ChartCase{"ClampedSine4096x24",
                                {4096, 24, true},
                                [](double p) { return 1.1L * 8388607 * Sine(p); },
                                {"/ 4096 x 24 signed<", ">8388607</text>", ">-8388608</text>"}}),
    testsupport::RowName());

struct SynthesizerCase {
  const char* name;
  double clock_hz;
  int accumulator_bits;
  std::uint64_t step;
  double tone_x;  // where the fundamental's line stands: 90 + 880 f / (clock / 2)
  std::vector<std::string> labels;
};

class SynthesizerChartTest : public ::testing::TestWithParam<SynthesizerCase> {};

// The synthesizer's spectrum under the table's picture: the fundamental at
// its frequency (its alias above half the clock), the spurs in the colours
// of their sources, the axis in the clock's unit.
TEST_P(SynthesizerChartTest, DrawsTheSpectrumBelowTheTable) {
  const SynthesizerCase& c = GetParam();
  // Stays within 1 to 255, so the loop below can round without the clamp that Chart needs. The
  // label list is empty because the labels come from the SynthesizerCase.
  const ChartCase table{"Sine", {256, 8, false}, [](double p) { return 128 + 127 * Sine(p); }, {}};
  std::vector<std::int32_t> values;
  std::vector<long double> formula;
  for (std::size_t k = 0; k < 256; ++k) {
    formula.push_back(table.formula(static_cast<double>(k) / 256));
    values.push_back(static_cast<std::int32_t>(std::nearbyint(formula.back())));
  }
  DdsAnalysisOptions options;
  // Asks the analysis for as many spurs as the chart draws; FpgaExample expects that to be 2000.
  options.spurs = kChartedSpurs;
  const SynthesizerChart synthesizer{
      c.clock_hz,
      std::get<DdsFigures>(AnalyseDds({c.clock_hz, c.accumulator_bits, c.step}, values, options))};
  const std::string svg =
      ChartSvg("Sinus", table.shape, values, formula, AnalyseTable(table.shape, values, formula),
               TestWords(), &synthesizer);
  EXPECT_NE(svg.find("height=\"1360.00\""), std::string::npos);
  char tone[64];
  // The position is compared as text, so it is written with two decimals like the SVG's
  // coordinates.
  std::snprintf(tone, sizeof tone, "class=\"fundamental\" x1=\"%.2f\"", c.tone_x);
  EXPECT_NE(svg.find(tone), std::string::npos) << tone;
  for (const std::string& label : c.labels) EXPECT_NE(svg.find(label), std::string::npos) << label;
  EXPECT_LT(svg.size(), 300'000u);
  ExpectRenders(svg);
}

// The lines' places follow from the step. FpgaExample: 85899346 / 2^32 of 50 MHz is 1 MHz.
// Untruncated: 2 / 256 of 1000 Hz is 7.8125 Hz, which gives 90 + 880 * 7.8125 / 500 = 103.75, and
// 8 accumulator bits address 256 entries with none dropped. AboveHalfTheClock repeats after four
// clocks that play 128, 1, 128, 255; the only other bin, at half the clock, sums to 128 - 1 + 128
// - 255 = 0, hence no spurs.
INSTANTIATE_TEST_SUITE_P(
    Synthesizers, SynthesizerChartTest,
    ::testing::Values(
        // 50 MHz, 32 bits, 1 MHz: at 880 / 25 to the right of 90.
        SynthesizerCase{"FpgaExample",
                        50e6,
                        32,
                        85899346,
                        125.20,
                        {">synthesizer heading<", ">axis in MHz<", ">tone 1.000000 MHz<", ">spur ",
                         ">truncation legend<", ">2000 spurs down to ", ">worst step "}},
        // 3/4 of the clock: the alias at 1/4, the middle of the axis.
        SynthesizerCase{"AboveHalfTheClock",
                        48000,
                        12,
                        3072,
                        530.00,
                        {">axis in kHz<", ">tone 12.000000 kHz<", ">0 spurs down to "}},
        // No truncation: the table's harmonics alone.
        SynthesizerCase{"Untruncated", 1000, 8, 2, 103.75, {">axis in Hz<", ">harmonic legend<"}}),
    testsupport::RowName());

}  // namespace
}  // namespace analysis
