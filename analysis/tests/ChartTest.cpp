// SPDX-License-Identifier: MIT
// The picture as a user gets it: rendered by rsvg-convert, labelled, and
// small enough for the largest table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/Chart.h"
#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"

namespace analysis {
namespace {

struct ChartCase {
  const char* name;
  formats::TableShape shape;
  std::function<long double(double phase)> formula;  // phase in [0, 1)
  std::vector<std::string> labels;
};

std::string Chart(const ChartCase& c, std::string_view title) {
  std::vector<std::int32_t> values;
  std::vector<long double> formula;
  for (std::size_t k = 0; k < c.shape.samples; ++k) {
    const long double y = c.formula(static_cast<double>(k) / static_cast<double>(c.shape.samples));
    formula.push_back(y);
    values.push_back(static_cast<std::int32_t>(
        std::nearbyint(std::clamp<long double>(y, c.shape.Lowest(), c.shape.Highest()))));
  }
  return ChartSvg(title, c.shape, values, formula, AnalyseTable(c.shape, values, formula));
}

long double Sine(double phase) {
  return std::sin(2 * std::numbers::pi * phase);
}

class ChartTest : public ::testing::TestWithParam<ChartCase> {};

TEST_P(ChartTest, RendersWithItsLabels) {
  const ChartCase& c = GetParam();
  const std::string svg = Chart(c, "Welle <1> & \"2\"\x01");
  for (const std::string& label : c.labels) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  EXPECT_NE(svg.find("Welle &lt;1&gt; &amp; &quot;2&quot;? — "), std::string::npos);
  // A picture, not a list of every sample.
  EXPECT_LT(svg.size(), 200'000u);

#ifndef _WIN32
  const testsupport::TempDir dir;
  testsupport::WriteFile(dir.path() / "chart.svg", svg);
  const testsupport::ProgramRun run =
      testsupport::RunProgram({RSVG_CONVERT, "chart.svg", "-o", "chart.png"}, dir.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(testsupport::ReadFile(dir.path() / "chart.png").starts_with("\x89PNG"));
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ChartTest,
    ::testing::Values(ChartCase{"Sine256x8",
                                {256, 8, false},
                                [](double p) { return 127.5L + 127.5L * Sine(p); },
                                {"256 Stützstellen, 8 Bit, ohne Vorzeichen",
                                 "Grundschwingung (m = 1)", "größte Nebenlinie: m = "}},
                      ChartCase{"Square256x8",
                                {256, 8, true},
                                [](double p) { return p < 0.5 ? 127.0L : -127.0L; },
                                {"größte Nebenlinie: m = 3, −9,5 dB", "mit Vorzeichen"}},
                      ChartCase{"Sine4096x12",
                                {4096, 12, false},
                                [](double p) { return 2047.5L + 2047.5L * Sine(p); },
                                {"4096 Stützstellen, 12 Bit"}},
                      ChartCase{"ClampedSine65536x16",
                                {65536, 16, true},
                                [](double p) { return 1.1L * 32767 * Sine(p); },
                                {"65536 Stützstellen, 16 Bit", "Begrenzte Werte:"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace analysis
