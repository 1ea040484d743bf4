// SPDX-License-Identifier: MIT
// morvane-table's synthesizer options as a user meets them: the step for a
// frequency, 64-bit accumulators, the spur list, a table designed from an
// SFDR target, quarter-wave tables, and the refusals that leave no file.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "JsonKeys.h"
#include "testsupport/Files.h"
#include "testsupport/NamedRows.h"
#include "testsupport/Subprocess.h"

namespace cli {
namespace {

using testsupport::PrintTo;

using testsupport::NamesIn;
using testsupport::ProgramRun;
using testsupport::ReadFile;
using testsupport::TempDir;

constexpr int kTableRefused = 8;
constexpr const char* kSine = "127 * Sin (X)";

ProgramRun Table(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), MORVANE_TABLE);
  return testsupport::RunProgram(args, dir.path());
}

// The whole-number value of `key` as it stands in the JSON text: 64-bit
// steps and bins are compared as text, which a double would round.
std::string Whole(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) return "(missing)";
  const std::size_t start = at + key.size() + 4;
  return json.substr(start, json.find_first_of(",}", start) - start);
}

struct StepRow {
  const char* name;
  const char* frequency;
  const char* step;
};

class FrequencyStepTest : public ::testing::TestWithParam<StepRow> {};

// A 1000 Hz clock and an 8-bit accumulator: step W plays W * 1000 / 256 Hz,
// 3.90625 Hz apart. Halfway between two steps the even one is taken; the
// halfway points next to 0 and to half the clock take the step that plays.
TEST_P(FrequencyStepTest, TakesTheNearestStep) {
  const TempDir dir;
  const ProgramRun run = Table(dir, {"--output", "t.txt", "--report", "json", "--clock", "1000",
                                     "--accumulator", "8", "--frequency", GetParam().frequency});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Whole(run.out, "step"), GetParam().step);
  EXPECT_EQ(Whole(run.out, "frequency_asked_hz"), GetParam().frequency);
}

INSTANTIATE_TEST_SUITE_P(Steps, FrequencyStepTest,
                         ::testing::Values(StepRow{"Lowest", "3.90625", "1"},
                                           StepRow{"HalfwayToZero", "1.953125", "1"},
                                           StepRow{"TieTwoAndThree", "9.765625", "2"},
                                           StepRow{"TieThreeAndFour", "13.671875", "4"},
                                           StepRow{"NearerTwo", "9.7", "2"},
                                           StepRow{"Highest", "496.09375", "127"},
                                           StepRow{"HalfwayToHalfTheClock", "498.046875", "127"}),
                         testsupport::RowName());

// 1 MHz from 50 MHz with 32 bits: W = round(2^32 / 50) = 85899346, which
// plays 50e6 * 85899346 / 2^32 Hz, 0.0009313225746154785 Hz too high; the
// step is even, so the period is 2^31 clocks.
TEST(SynthesizerOptionsTest, FrequencyReportsTheStepAndItsDifference) {
  const TempDir dir;
  const ProgramRun run = Table(dir, {"--formula", "128 + 127 * Sin (X)", "--samples", "1024",
                                     "--output", "t.txt", "--report", "json", "--clock", "50000000",
                                     "--accumulator", "32", "--frequency", "1000000"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Whole(run.out, "step"), "85899346");
  EXPECT_EQ(Whole(run.out, "f_out_hz"), "1000000.0009313226");
  EXPECT_EQ(Whole(run.out, "difference_hz"), "0.0009313225746154785");
  EXPECT_EQ(Whole(run.out, "period_samples"), "2147483648");
  EXPECT_EQ(Whole(run.out, "clock_hz"), "5e+07");
}

// The largest step of the widest accumulator, and its period of 2^64
// clocks, as exact whole numbers; a table of 2^k samples has a worst case.
TEST(SynthesizerOptionsTest, SixtyFourBitsAreExact) {
  const TempDir dir;
  const ProgramRun run =
      Table(dir, {"--samples", "1024", "--output", "t.txt", "--report", "json", "--clock", "1000",
                  "--accumulator", "64", "--step", "18446744073709551615"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Whole(run.out, "step"), "18446744073709551615");
  EXPECT_EQ(Whole(run.out, "period_samples"), "18446744073709551616");
  EXPECT_EQ(Whole(run.out, "frequency_asked_hz"), "null");
  EXPECT_NE(Whole(run.out, "worst_sfdr_db"), "null");
  // A length that is no power of two has none.
  const ProgramRun other = Table(dir, {"--samples", "1000", "--output", "t.txt", "--report", "json",
                                       "--clock", "1000", "--accumulator", "12", "--step", "5"});
  ASSERT_EQ(other.exit_code, 0) << other.err;
  EXPECT_EQ(Whole(other.out, "worst_sfdr_db"), "null");
}

// The list is the strongest first, its first spur the one that sets the
// SFDR; the spurs of a truncating accumulator come from both sources.
TEST(SynthesizerOptionsTest, SpursAreListedStrongestFirst) {
  const TempDir dir;
  const ProgramRun run = Table(dir, {"--formula", "128 + 127 * Sin (X)", "--samples", "1024",
                                     "--output", "t.txt", "--report", "json", "--clock", "50000000",
                                     "--accumulator", "32", "--step", "85899346", "--spurs", "12"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::size_t list = run.out.find("\"spurs\": [");
  ASSERT_NE(list, std::string::npos) << run.out;
  std::vector<std::string> spurs;
  for (std::size_t at = run.out.find('{', list); at != std::string::npos;
       at = run.out.find('{', at + 1)) {
    spurs.push_back(run.out.substr(at, run.out.find('}', at) - at + 1));
  }
  ASSERT_EQ(spurs.size(), 12u);
  EXPECT_EQ(Whole(spurs.front(), "frequency_hz"), Whole(run.out, "worst_spur_hz"));
  const std::string dds = run.out.substr(run.out.find("\"dds\": "));
  EXPECT_EQ(Whole(spurs.front(), "level_dbc"), fmt::format("-{}", Whole(dds, "sfdr_db")));
  double previous = 0;
  bool harmonic = false, truncation = false;
  for (const std::string& spur : spurs) {
    EXPECT_EQ(KeysOf(spur),
              (std::vector<std::string>{"bin", "frequency_hz", "level_dbc", "source", "harmonic"}));
    const double level = std::stod(Whole(spur, "level_dbc"));
    EXPECT_LE(level, previous) << spur;
    previous = level;
    harmonic |= Whole(spur, "source") == "\"harmonic\"";
    truncation |= Whole(spur, "source") == "\"truncation\"";
  }
  EXPECT_TRUE(harmonic && truncation) << run.out;
}

// The chosen table is the formula's table at the chosen N and B, its
// values times 2^(B - bits): here 127 sin(X) written for 8 bits, and the same
// wave written for 24 bits, become 63.5 sin(X) in 7 bits.
TEST(SynthesizerOptionsTest, SfdrDesignWritesTheChosenTable) {
  struct Row {
    const char* formula;
    const char* bits;
  };
  for (const Row& row : {Row{kSine, "8"}, Row{"8323072 * Sin (X)", "24"}}) {
    SCOPED_TRACE(row.bits);
    const TempDir dir;
    const ProgramRun run =
        Table(dir, {"--formula", row.formula, "--bits", row.bits, "--signed", "--format", "bin",
                    "--output", "d.bin", "--report", "json", "--clock", "1000000", "--accumulator",
                    "32", "--sfdr", "40"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string design = run.out.substr(run.out.find("\"design\": "));
    EXPECT_EQ(Whole(design, "samples"), "256");
    EXPECT_EQ(Whole(design, "bits"), "7");
    EXPECT_EQ(Whole(design, "formula_bits"), row.bits);
    // Every candidate but the last one falls short.
    EXPECT_EQ(design.find("\"meets\": true"), design.rfind("\"meets\": "));
    EXPECT_NE(run.out.find("{\"samples\": 256, \"bits\": 7, "), std::string::npos);
    const ProgramRun scaled =
        Table(dir, {"--formula", "63.5 * Sin (X)", "--signed", "--samples", "256", "--bits", "7",
                    "--format", "bin", "--output", "s.bin"});
    ASSERT_EQ(scaled.exit_code, 0) << scaled.err;
    EXPECT_EQ(ReadFile(dir.path() / "d.bin"), ReadFile(dir.path() / "s.bin"));
  }
}

// Without --report the design is still told, as text; with --quarter the
// search starts at 8 samples, and passes over the tables whose symmetry the
// rounding breaks: 127 sin(X) 2^(B-8) rounds its peak to 2^(B-1) for B < 8,
// which the range clamps on the positive side only.
TEST(SynthesizerOptionsTest, SfdrDesignIsToldWithoutReport) {
  const TempDir dir;
  const ProgramRun run =
      Table(dir, {"--formula", kSine, "--signed", "--output", "t.txt", "--clock", "1000000",
                  "--accumulator", "32", "--sfdr", "10", "--quarter"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Entwurf\n")) << run.out;
  EXPECT_NE(run.out.find("  Gewählt:                               8 Stützstellen zu 8 Bit "
                         "(16 ROM-Bits für ihr Viertel)\n"),
            std::string::npos)
      << run.out;
  // The best of the one N weighed; all of them on request, with what "–" means.
  EXPECT_NE(run.out.find("    N  B  ROM-Bits      SFDR       SNR\n"
                         "    8  8        16  14,03 dB  12,75 dB\n"),
            std::string::npos)
      << run.out;
  const ProgramRun all =
      Table(dir, {"--formula", kSine, "--signed", "--output", "t.txt", "--clock", "1000000",
                  "--accumulator", "32", "--sfdr", "10", "--quarter", "--candidates"});
  ASSERT_EQ(all.exit_code, 0) << all.err;
  EXPECT_NE(all.out.find("    N  B  ROM-Bits      SFDR       SNR\n"
                         "    8  1         2      – dB      – dB\n"),
            std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find("  –: keine Zahl: "), std::string::npos) << all.out;
  EXPECT_NE(run.out.find("Viertelwelle\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Tabellenanalyse"), std::string::npos) << run.out;
}

TEST(SynthesizerOptionsTest, UnreachableTargetIsRefusedWithTheBest) {
  const TempDir dir;
  const ProgramRun run =
      Table(dir, {"--formula", kSine, "--signed", "--output", "t.txt", "--report", "json",
                  "--clock", "1000", "--accumulator", "16", "--sfdr", "200"});
  EXPECT_EQ(run.exit_code, kTableRefused);
  EXPECT_TRUE(
      run.err.starts_with("morvane-table: --sfdr: keine Tabelle von bis zu 65536 "
                          "Stützstellen zu 16 Bit"))
      << run.err;
  EXPECT_NE(run.err.find("die beste erreichte "), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{});
}

// The quarter is samples 1 to N/4 of the full table: in the bin format,
// bytes 1 to N/4 of the full table's file.
TEST(SynthesizerOptionsTest, QuarterHoldsSamplesOneToAQuarter) {
  const TempDir dir;
  const std::vector<std::string> table = {"--formula", kSine, "--signed", "--samples", "64",
                                          "--bits",    "8",   "--format", "bin"};
  std::vector<std::string> full = table, quarter = table;
  full.insert(full.end(), {"--output", "full.bin"});
  quarter.insert(quarter.end(), {"--output", "quarter.bin", "--quarter"});
  ASSERT_EQ(Table(dir, full).exit_code, 0);
  const ProgramRun run = Table(dir, quarter);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(ReadFile(dir.path() / "quarter.bin"), ReadFile(dir.path() / "full.bin").substr(1, 16));
  EXPECT_EQ(run.out,
            "Viertelwelle\n"
            "  Geschrieben:                           Stützstellen 1 bis 16 von 64\n"
            "  Mitte MID (Stützstellen 0 und 32):     0\n");
  // The report's figures are those of the full table that is played.
  quarter.insert(quarter.end(), {"--report", "json"});
  const ProgramRun json = Table(dir, quarter);
  ASSERT_EQ(json.exit_code, 0) << json.err;
  EXPECT_TRUE(json.out.starts_with("{\"samples\": 64, ")) << json.out;
  EXPECT_TRUE(
      json.out.ends_with("\"quarter\": {\"samples\": 64, \"first_sample\": 1, "
                         "\"last_sample\": 16, \"midpoint\": 0}}\n"))
      << json.out;
}

// 127 cos(X) in 8 samples is 127, 90, 0, -90, ...: sample 3 should mirror
// sample 1.
TEST(SynthesizerOptionsTest, QuarterNamesTheFirstSampleThatBreaksTheSymmetry) {
  const TempDir dir;
  const ProgramRun run = Table(dir, {"--formula", "127 * Cos (X)", "--signed", "--samples", "8",
                                     "--output", "t.txt", "--quarter", "--report", "text"});
  EXPECT_EQ(run.exit_code, kTableRefused);
  EXPECT_EQ(run.err,
            "morvane-table: --quarter: die Tabelle hat keine Viertelwellen-Symmetrie: Stützstelle "
            "3 ist -90, wo die Symmetrie 90 setzt, den Wert von Stützstelle 1; nichts wurde "
            "geschrieben\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{});
  // Designed, no table of any shape has the symmetry: the first that
  // breaks it is named.
  const ProgramRun design =
      Table(dir, {"--formula", "127 * Cos (X)", "--signed", "--output", "t.txt", "--quarter",
                  "--clock", "1000", "--accumulator", "16", "--sfdr", "20"});
  EXPECT_EQ(design.exit_code, kTableRefused);
  EXPECT_TRUE(
      design.err.starts_with("morvane-table: --quarter: die Tabelle hat keine "
                             "Viertelwellen-Symmetrie: Stützstelle 3 ist "))
      << design.err;
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{});
}

TEST(SynthesizerOptionsTest, PlotDrawsWhatTheSynthesizerPlays) {
  const TempDir dir;
  const char* kPanel = "Spektrum des Synthesizers";
  ASSERT_EQ(Table(dir, {"--output", "t.txt", "--plot", "plain.svg"}).exit_code, 0);
  const ProgramRun run = Table(dir, {"--output", "t.txt", "--plot", "dds.svg", "--clock", "1000000",
                                     "--accumulator", "24", "--frequency", "1234"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFile(dir.path() / "plain.svg").find(kPanel), std::string::npos);
  const std::string svg = ReadFile(dir.path() / "dds.svg");
  EXPECT_NE(svg.find(kPanel), std::string::npos);
  EXPECT_NE(svg.find("class=\"fundamental\""), std::string::npos);
}

// Whether `text` holds `key` as a whole word: "dc" in "dc, fundamental",
// not in "dc_offset" or "adc".
bool NamesKey(std::string_view text, std::string_view key) {
  const auto is_word = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
    const std::size_t end = at + key.size();
    if ((at == 0 || !is_word(text[at - 1])) && (end == text.size() || !is_word(text[end]))) {
      return true;
    }
  }
  return false;
}

TEST(SynthesizerOptionsTest, NamesKeyMatchesWholeWordsOnly) {
  EXPECT_TRUE(NamesKey("max_error_lsb, dc, fundamental", "dc"));
  EXPECT_TRUE(NamesKey("(dc)", "dc"));
  EXPECT_TRUE(NamesKey("bits", "bits"));
  EXPECT_FALSE(NamesKey("the adc and dc_offset", "dc"));
  EXPECT_FALSE(NamesKey("rom_bits, formula_bits", "bits"));
}

// Every key that the JSON report can hold is named in the manual page.
TEST(SynthesizerOptionsTest, ManualPageNamesEveryKey) {
  if (!std::filesystem::exists(MORVANE_TABLE_MANUAL)) GTEST_SKIP() << "no manual page built";
  const std::string manual = ReadFile(MORVANE_TABLE_MANUAL);
  // A plain table's design, and an interpolating synthesizer's.
  for (const bool interpolates : {false, true}) {
    SCOPED_TRACE(interpolates ? "interpolating" : "plain");
    const TempDir dir;
    std::vector<std::string> args = {
        "--formula", kSine,       "--signed",    "--output",      "t.txt",   "--report",
        "json",      "--clock",   "1000000",     "--accumulator", "32",      "--sfdr",
        "10",        "--quarter", "--frequency", "1000",          "--spurs", "2"};
    if (interpolates) args.insert(args.end(), {"--interpolate", "auto"});
    const ProgramRun run = Table(dir, args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> keys = KeysOf(run.out);
    EXPECT_GT(keys.size(), 40u);
    for (const std::string& key : keys) {
      EXPECT_TRUE(NamesKey(manual, key)) << key;
    }
  }
}

}  // namespace
}  // namespace cli
