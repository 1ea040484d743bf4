// SPDX-License-Identifier: MIT
// morvane-table's report options as a user meets them: where the figures
// go, the keys of the JSON, the German text, the WAV file read back by
// another program, and refused values that leave no file behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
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

// The exit code of a run refused for its options. RefusedReportTest expects this code in each of
// its cases; the other tests here that look at the exit code expect 0.
constexpr int kUsage = 2;
// One period of a sine that fills 8 unsigned bits: the values run from 1 to 255 around 128, so no
// sample is limited. The title is checked too, as the heading of the table's text and of the plot.
const std::vector<std::string> kSine = {"--formula", "128 + 127 * Sin (X)", "--title", "Sinus"};

// Runs the program with the options of kSine first and the caller's after them. The working
// directory is the temporary one, so relative file names in `args` land there and go with it. A
// test that needs another formula calls RunProgram itself, since kSine already gives one here.
ProgramRun MorvaneTable(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), kSine.begin(), kSine.end());
  // Inserted last so that it ends up in front: the list reads program, kSine, then the caller's
  // options.
  args.insert(args.begin(), MORVANE_TABLE);
  return testsupport::RunProgram(args, dir.path());
}

// The keys in the order in which the report writes them. They are compared as a whole list, so a
// key added, lost or moved in the report fails the tests until this list follows.
const std::vector<std::string> kTableKeys = {"samples",
                                             "bits",
                                             "signed",
                                             "periods",
                                             "clamped",
                                             "max_error_lsb",
                                             "rms_error_lsb",
                                             "dc",
                                             "fundamental",
                                             "thd_db",
                                             "sfdr_db",
                                             "quantization_snr_db",
                                             "quantization_sfdr_db"};

// Standard output must hold the JSON object and nothing else: it starts with the brace of the
// first key and ends with the closing brace and one line end, while standard error stays empty.
TEST(TableReportTest, JsonFollowsTheTableOnStandardOutput) {
  const TempDir dir;
  const ProgramRun run = MorvaneTable(dir, {"--report", "json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(KeysOf(run.out), kTableKeys);
  // These figures also pin the defaults, as no option sets them here: 256 samples, 8 bits,
  // unsigned.
  EXPECT_TRUE(
      run.out.starts_with("{\"samples\": 256, \"bits\": 8, \"signed\": false, "
                          "\"periods\": 1, \"clamped\": 0, "));
  EXPECT_TRUE(run.out.ends_with("}\n"));
  EXPECT_EQ(run.err, "");
}

// The formula's values come from evaluating it once more at the sampling's
// X: a sample out of step would show as an error of many steps.
double Figure(const std::string& json, const std::string& key) {
  // The opening quote is part of the search, so "sfdr_db" does not match inside
  // "quantization_sfdr_db". Of a key that occurs twice, the first is taken: the table's "sfdr_db"
  // stands before the one under "dds".
  const std::size_t at = json.find("\"" + key + "\": ");
  // The value starts key.size() + 4 characters on, past two quotes, a colon and a space: 11 for
  // "clamped". std::stod stops at the comma after the number; a value of null would make it throw.
  // A missing key gives -1.
  return at == std::string::npos ? -1 : std::stod(json.substr(at + key.size() + 4));
}

TEST(TableReportTest, MeasuresAgainstTheFormulaAtTheSamplesOwnX) {
  const TempDir dir;
  const ProgramRun sine = MorvaneTable(dir, {"--report", "json"});
  EXPECT_EQ(Figure(sine.out, "clamped"), 0);
  // Rounding to the nearest whole value is off by at most half a step, and among 256 samples of a
  // sine some come close to that. The lower bound shows that the error is measured against the
  // unrounded formula; it also rules out the -1 of a missing key.
  EXPECT_GT(Figure(sine.out, "max_error_lsb"), 0.45);
  EXPECT_LE(Figure(sine.out, "max_error_lsb"), 0.5);
  // 128 + 200 sin(X) lies outside 0 .. 255 at 142 of the 256 samples, none
  // of them within 0.05 of a limit.
  const ProgramRun beyond = testsupport::RunProgram(
      {MORVANE_TABLE, "--formula", "128 + 200 * Sin (X)", "--title", "", "--report", "json"},
      dir.path());
  ASSERT_EQ(beyond.exit_code, 0) << beyond.err;
  // The limited samples lie in two runs, 71 around the crest and 71 around the trough: 128 + 200
  // sin(X) passes 255 from sample 29 to 99, and falls below 0 at the same places of the second
  // half.
  EXPECT_EQ(Figure(beyond.out, "clamped"), 142);
  // The formula's peak of 328 is cut to 255, which is 73 steps away. A maximum of half a step
  // therefore means that the cut does not enter this figure, which covers rounding alone; the cut
  // shows in "clamped".
  EXPECT_LE(Figure(beyond.out, "max_error_lsb"), 0.5);
}

TEST(TableReportTest, GoesToStandardErrorWhenTheTableTakesStandardOutput) {
  const TempDir dir;
  // With "-" the table itself goes to standard output, so the report has to move to standard
  // error: mixed into one stream, neither could be read by a program.
  const ProgramRun run = MorvaneTable(dir, {"--output", "-", "--report", "json", "--clock",
                                            "1000000", "--accumulator", "16", "--step", "3"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The title becomes a comment line, and the first value is $80, which is 128 + 127 sin(0).
  EXPECT_TRUE(run.out.starts_with("; Sinus\r\n.db $80,"));
  // A copy, as the synthesizer's keys are appended to the table's. "sfdr_db" then stands in the
  // list twice, once for the table and once inside "dds"; KeysOf has to report both.
  std::vector<std::string> keys = kTableKeys;
  for (const char* key :
       {"dds", "f_out_hz", "period_samples", "sfdr_db", "worst_spur_hz", "snr_db", "clock_hz",
        "accumulator_bits", "step", "frequency_asked_hz", "difference_hz", "difference_ppm",
        "worst_sfdr_db", "worst_sfdr_step", "worst_snr_db", "spurs"}) {
    keys.push_back(key);
  }
  // "spurs" is the last key expected: without --spurs the list has no entries, whose own keys
  // would follow here.
  EXPECT_EQ(KeysOf(run.err), keys);
  // Step 3 of a 16-bit accumulator at 1 MHz plays 3 * 1000000 / 65536 = 45.7763671875 Hz. The step
  // is odd and shares no factor with 65536, so the phase returns to its start only after all 65536
  // clocks.
  EXPECT_NE(run.err.find("\"dds\": {\"f_out_hz\": 45.7763671875, \"period_samples\": 65536, "),
            std::string::npos)
      << run.err;
}

TEST(TableReportTest, TextIsGerman) {
  const TempDir dir;
  const ProgramRun run = MorvaneTable(
      dir, {"--report", "text", "--clock", "48000", "--accumulator", "12", "--step", "1"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Step 1 of 12 bits at 48000 Hz plays 48000 / 4096 = 11.71875 Hz, written with a decimal comma
  // and six places. The labels that carry a value include the blanks between the two, so a change
  // of the column fails here as well.
  for (const char* label :
       {"Tabellenanalyse\n", "Stützstellen:", "Begrenzte Werte:", "Klirrfaktor (THD):",
        "Rauschabstand der Rundung (SNR):", "Synthesizer\n",
        "Ausgangsfrequenz:                      11,718750 Hz",
        "Periode:                               4096 Takte", "Stärkste Nebenlinie:"}) {
    EXPECT_NE(run.out.find(label), std::string::npos) << label << "\nin\n" << run.out;
  }
}

// A table of two periods is measured against its strongest component, as
// the same wave of one period in half the samples is: it used to report an
// amplitude of 0, THD "∞" and SFDR "−∞".
TEST(TableReportTest, SeveralPeriodsAreMeasuredAgainstTheStrongestComponent) {
  const TempDir dir;
  // Returns the JSON of one 12-bit table. The exit code is checked with EXPECT, since gtest's
  // ASSERT macros return without a value and so cannot stand in a lambda that returns a string.
  const auto figures = [&dir](const char* formula, const char* samples) {
    const ProgramRun run =
        testsupport::RunProgram({MORVANE_TABLE, "--formula", formula, "--samples", samples,
                                 "--bits", "12", "--output", "t.txt", "--report", "json"},
                                dir.path());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return run.out;
  };
  // Two periods in 512 samples and one in 256 both give 256 samples to a period, so the two tables
  // hold the same wave and their figures can be compared.
  const std::string two = figures("2047.5 + 2047.5 * Sin (2 * X)", "512");
  const std::string one = figures("2047.5 + 2047.5 * Sin (X)", "256");
  EXPECT_EQ(Figure(two, "periods"), 2);
  EXPECT_EQ(Figure(one, "periods"), 1);
  for (const char* key : {"fundamental", "thd_db", "sfdr_db"}) {
    SCOPED_TRACE(key);
    // The X of the two tables differ by the narrowing of their steps, which
    // moves some values by a step: the figures agree as far as that allows.
    EXPECT_NEAR(Figure(two, key), Figure(one, key), std::abs(Figure(one, key)) * 0.05);
  }
  // The loop above only compares the two tables with each other and would also pass if both were
  // wrong in the same way. This ties the result to the formula's amplitude of 2047.5.
  EXPECT_GT(Figure(two, "fundamental"), 2047);
  // Called without MorvaneTable, which would put its own formula first. The text has to give the
  // number of periods and, on the very next line, the remark about more than one.
  const ProgramRun text =
      testsupport::RunProgram({MORVANE_TABLE, "--formula", "128 + 127 * Sin (3 * X)", "--output",
                               "t.txt", "--report", "text"},
                              dir.path());
  EXPECT_NE(text.out.find("Perioden in der Tabelle:               3\n  Mehr als eine Periode"),
            std::string::npos)
      << text.out;
}

#ifndef _WIN32
// The report speaks the run's language too.
TEST(TableReportTest, TextIsEnglishWhenAskedFor) {
  const TempDir dir;
  // env sets LANG for this one child process and leaves the test program's own environment as it
  // is. Its fixed path is why the test is left out on Windows.
  const ProgramRun run = testsupport::RunProgram(
      {"/usr/bin/env", "LANG=en_GB.UTF-8", MORVANE_TABLE, "--output", "t.txt", "--report", "text",
       "--clock", "48000", "--accumulator", "12", "--step", "1"},
      dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The same step and clock as in TextIsGerman, so the frequency is the same, now with a decimal
  // point: the number format follows the language along with the words.
  for (const char* label :
       {"Table analysis\n", "Samples:", "Values limited:", "Total harmonic distortion (THD):",
        "Synthesizer\n", "Output frequency:                      11.718750 Hz",
        "Period:                                4096 clocks"}) {
    EXPECT_NE(run.out.find(label), std::string::npos) << label << "\nin\n" << run.out;
  }
}
#endif

#ifndef _WIN32
// Every sample of the file, read by Python's wave module, against the
// accumulator written out in Python from the table's bin file: 16-bit
// samples up to 16 bits, 24-bit ones above, each value at the top. With
// --interpolate F, the synthesizer's rule of docs/targets.md from the table
// and its difference table: the top 8 bits of the phase pick T[i] and
// D[i], the next F bits r, T[i] + floor((r D[i] + 2^(F-1)) / 2^F).
TEST(TableReportTest, WavFileHoldsTheTablePlayedByTheAccumulator) {
  // One table to play: its formula and shape for the program, which are passed on to the Python
  // check as arguments, so that both sides work from the same numbers.
  struct Row {
    const char* formula;
    const char* bits;
    bool is_signed;
    const char* fraction_bits;  // "" for a plain table
  };
  // Beyond the range at both ends, so that the extremes are played.
  const Row rows[] = {
      {"128 + 127 * Sin (X)", "8", false, ""}, {"524288 + 600000 * Sin (X)", "20", false, ""},
      {"9000000 * Sin (X)", "24", true, ""},   {"128 + 127 * Sin (X)", "8", false, "5"},
      {"9000000 * Sin (X)", "24", true, "16"},
  };
  // Under python -c the first argument is sys.argv[1], the bits; the third is there only for an
  // interpolating row. A traced sample: the step is round(110461190.144) = 110461190, so sample 1
  // has that phase and its top 8 bits give i = 6. For the 8-bit sine T[6] = 147, written as (147 -
  // 128) * 256 = 4864. With F = 5, r = 18 and D[6] = 150 - 147 = 3 add (54 + 16) // 32 = 2, and
  // the sample is 5376. Python's // rounds down for negative differences too, as the rule's floor
  // asks.
  const std::string check = R"py(
import struct, sys, wave
bits, signed = int(sys.argv[1]), sys.argv[2] == "signed"
width, depth = (4 if bits > 16 else 2 if bits > 8 else 1), (24 if bits > 16 else 16)
raw = open("table.bin", "rb").read()
table = [int.from_bytes(raw[i:i + width], "little", signed=signed) for i in range(0, len(raw), width)]
assert len(table) == 256, len(table)
w = wave.open("tone.wav")
assert (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()) == (1, depth // 8, 48000, 12000), w.getparams()
frames = w.readframes(12000)
samples = [int.from_bytes(frames[i:i + depth // 8], "little", signed=True) for i in range(0, len(frames), depth // 8)]
step = round(1234.5 * 2**32 / 48000)
fraction = int(sys.argv[3]) if len(sys.argv) > 3 else 0
if fraction:
    raw = open("table-diff.bin", "rb").read()
    size = len(raw) // 256
    diffs = [int.from_bytes(raw[i:i + size], "little", signed=True) for i in range(0, len(raw), size)]
    assert all(diffs[i] == table[(i + 1) % 256] - table[i] for i in range(256))
for n, sample in enumerate(samples):
    phase = n * step % 2**32
    i = phase >> 24
    value = table[i]
    if fraction:
        r = (phase >> (24 - fraction)) % 2**fraction
        value += (r * diffs[i] + 2**(fraction - 1)) // 2**fraction
    expected = (value if signed else value - 2**(bits - 1)) * 2**(depth - bits)
    if sample != expected:
        sys.exit(f"sample {n}: {sample}, expected {expected}")
print("ok")
)py";
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.bits) + " bits, F = " + row.fraction_bits);
    const TempDir dir;
    // A quarter of a second at 48000 Hz gives the 12000 frames that the script expects, and 1234.5
    // is the tone from which it works out its step. Both are written out again there, so change
    // them together.
    std::vector<std::string> args = {MORVANE_TABLE, "--formula", row.formula, "--bits",    row.bits,
                                     "--format",    "bin",       "--output",  "table.bin", "--wav",
                                     "tone.wav",    "--tone",    "1234.5",    "--seconds", "0.25"};
    if (row.is_signed) args.push_back("--signed");
    std::vector<std::string> checked = {PYTHON3, "-c", check, row.bits,
                                        row.is_signed ? "signed" : "unsigned"};
    // A plain row passes neither the option nor the third argument, and the script then takes the
    // fraction as 0. An interpolating row must give both sides the same F, or the phase bits used
    // as r would differ.
    if (*row.fraction_bits != '\0') {
      args.insert(args.end(), {"--interpolate", row.fraction_bits});
      checked.push_back(row.fraction_bits);
    }
    const ProgramRun run = testsupport::RunProgram(args, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // Python runs in the same directory because the script opens table.bin, table-diff.bin and
    // tone.wav by their bare names.
    const ProgramRun python = testsupport::RunProgram(checked, dir.path());
    // The script stops at the first sample that differs and writes its number, value and expected
    // value to standard error, which is shown here.
    EXPECT_EQ(python.exit_code, 0) << python.err;
    // "ok" is printed only after the loop over the samples has ended, so it shows that the whole
    // check was run.
    EXPECT_EQ(python.out, "ok\n");
  }
}
#endif

TEST(TableReportTest, PlotIsAnSvgPicture) {
  const TempDir dir;
  const ProgramRun run = MorvaneTable(dir, {"--plot", "table.svg"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "");  // no figures unless --report asks
  const std::string svg = ReadFile(dir.path() / "table.svg");
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  // The heading joins the title given in kSine with the number of samples.
  EXPECT_NE(svg.find("Sinus — 256 Stützstellen"), std::string::npos);
}

// One set of options that must be refused. The name becomes part of the test's name, so it has to
// be unique in the suite and hold only letters, digits and underscores.
struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  // The start of the message, naming the option at fault; nullptr for any
  // option.
  const char* says = nullptr;
};

class RefusedReportTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedReportTest, EndsWithUsageAndWritesNothing) {
  const TempDir dir;
  // A file is named for the table in every case, so that a run which went ahead by mistake would
  // leave table.txt behind and be noticed.
  std::vector<std::string> args = {"--output", "table.txt"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const ProgramRun run = MorvaneTable(dir, args);
  EXPECT_EQ(run.exit_code, kUsage) << run.err;
  // Checked even where the case gives no text of its own: the message must begin with an option's
  // name, not with a general complaint.
  EXPECT_TRUE(run.err.starts_with("morvane-table: --")) << run.err;
  if (GetParam().says != nullptr) {
    EXPECT_TRUE(run.err.starts_with(std::string("morvane-table: ") + GetParam().says)) << run.err;
  }
  // The directory must be empty, which covers the plot and the WAV file named by some cases as
  // well as the table: options are refused before the first file is written.
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{});
  EXPECT_EQ(run.out, "");
}

// A count of Hz as a data sheet writes it: 50e6 is 50000000.
TEST(TableReportTest, HertzWithAnExponent) {
  const TempDir dir;
  // Returns the whole report, so that the spellings are compared in each figure and not in the
  // step alone. A clock or frequency read slightly differently would show in the clock or in the
  // differences.
  const auto json = [&dir](const char* clock, const char* frequency) {
    const ProgramRun run =
        MorvaneTable(dir, {"--output", "t.txt", "--report", "json", "--clock", clock,
                           "--accumulator", "32", "--frequency", frequency});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return run.out;
  };
  const std::string plain = json("50000000", "1000000");
  EXPECT_NE(plain.find("\"step\": 85899346,"), std::string::npos) << plain;
  // The capital E, the signed exponent, the exponent of zero and the number that starts with a
  // point all have to give the same two values.
  EXPECT_EQ(json("50e6", "1E6"), plain);
  EXPECT_EQ(json("5.0e+7", "1000000e0"), plain);
  EXPECT_EQ(json(".5e8", "10e5"), plain);
}

// The forms that a formula's numbers take: a point without digits on one side.
TEST(TableReportTest, DecimalNumbersAsFormulasWriteThem) {
  // Each call has a directory of its own, so the bytes returned cannot be those of an earlier
  // call. The tone "440." is itself one of the forms under test, with no digits after the point.
  const auto wav = [](const char* seconds) {
    SCOPED_TRACE(seconds);
    const TempDir dir;
    const ProgramRun run = MorvaneTable(
        dir, {"--output", "t.txt", "--wav", "w.wav", "--tone", "440.", "--seconds", seconds});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return ReadFile(dir.path() / "w.wav");
  };
  EXPECT_EQ(wav(".5"), wav("0.5"));
  EXPECT_EQ(wav("5."), wav("5"));
  // The equalities above would also hold if --seconds were ignored; the shorter file for half a
  // second shows that the value counts.
  EXPECT_LT(wav(".5").size(), wav("5.").size());
}

// A synthesizer without its accumulator: incomplete by itself, as the case ClockAlone uses it. The
// other cases add the accumulator, the step or whatever they are about.
const std::vector<std::string> kDds = {"--report", "text", "--clock", "1000"};

// Takes the first list by value and appends to that copy, so kDds stays the same for the next
// case.
std::vector<std::string> With(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// Many values lie just past a limit. At 1000 Hz and 8 bits the steps are 3.90625 Hz apart: 1.9 Hz
// is below the halfway point 1.953125, and 498.1 Hz above the one at 498.046875. Step 256 is 2^8,
// a full turn; 18446744073709551616 is 2^64, one more than 64 bits hold; 400 nines exceed the
// range of a double. A tone of 0.000001 Hz would need step 0.09 of 2^32 at 48000 Hz, which rounds
// to 0. A case that gives its message also pins its wording, numbers included.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedReportTest,
    ::testing::Values(
        RefusedCase{"ReportXml", {"--report", "xml", "--plot", "p.svg"}},
        RefusedCase{"ReportTwice", {"--report", "text", "--report=json"}},
        RefusedCase{"ReportWithoutValue", {"--plot", "p.svg", "--report"}},
        RefusedCase{"ClockZero",
                    {"--report", "text", "--clock", "0", "--accumulator", "8", "--step", "1"}},
        RefusedCase{"ClockNegative",
                    {"--report", "text", "--clock=-5", "--accumulator", "8", "--step", "1"}},
        RefusedCase{"ClockExponentWithoutDigits",
                    {"--report", "text", "--clock", "1e", "--accumulator", "8", "--step", "1"},
                    "--clock nimmt eine Dezimalzahl wie 1000, 12.5, .5 oder 50e6, nicht '1e'"},
        RefusedCase{"ClockSignedExponentWithoutDigits",
                    {"--report", "text", "--clock", "1e+", "--accumulator", "8", "--step", "1"}},
        RefusedCase{"ClockExponentAlone",
                    {"--report", "text", "--clock", "e3", "--accumulator", "8", "--step", "1"}},
        RefusedCase{"ClockComma",
                    {"--report", "text", "--clock", "12,5", "--accumulator", "8", "--step", "1"}},
        RefusedCase{"ClockInfinite",
                    {"--report", "text", "--clock", std::string(400, '9'), "--accumulator", "8",
                     "--step", "1"}},
        RefusedCase{"AccumulatorZero", With(kDds, {"--accumulator", "0", "--step", "1"})},
        RefusedCase{"Accumulator65", With(kDds, {"--accumulator", "65", "--step", "1"})},
        // The range is the accumulator's, whatever the value.
        RefusedCase{"StepZero", With(kDds, {"--accumulator", "8", "--step", "0"}),
                    "--step ist eine ganze Zahl von 1 bis 255 (2^8 - 1, die Schritte eines "
                    "Akkumulators von 8 Bit), nicht '0'"},
        RefusedCase{"StepFullTurn", With(kDds, {"--accumulator", "8", "--step", "256"})},
        RefusedCase{"StepSigned", With(kDds, {"--accumulator", "8", "--step", "+3"})},
        RefusedCase{"PeriodBeyond2To24",
                    With(kDds, {"--samples", "1000", "--accumulator", "25", "--step", "1"})},
        RefusedCase{"DdsWithoutReport", {"--clock", "1000", "--accumulator", "8", "--step", "1"}},
        RefusedCase{"DdsIncomplete", With(kDds, {"--accumulator", "8"})},
        RefusedCase{"WavWithoutTone", {"--wav", "w.wav"}},
        RefusedCase{"ToneWithoutWav", {"--tone", "440", "--plot", "p.svg"}},
        RefusedCase{"ToneZero", {"--wav", "w.wav", "--tone", "0"}},
        RefusedCase{"ToneAtHalfTheRate", {"--wav", "w.wav", "--tone", "24000"}},
        RefusedCase{"ToneTooLowForTheAccumulator", {"--wav", "w.wav", "--tone", "0.000001"}},
        RefusedCase{"SecondsZero", {"--wav", "w.wav", "--tone", "440", "--seconds", "0"}},
        RefusedCase{"SecondsBeyond60", {"--wav", "w.wav", "--tone", "440", "--seconds", "60.001"}},
        RefusedCase{"SecondsWithoutWav", {"--seconds", "1", "--plot", "p.svg"}},
        RefusedCase{"SecondsPointAlone", {"--wav", "w.wav", "--tone", "440", "--seconds", "."}},
        RefusedCase{"SecondsTwoPoints", {"--wav", "w.wav", "--tone", "440", "--seconds", "1.2.3"}},
        RefusedCase{"WavToStandardOutput", {"--wav", "-", "--tone", "440"}},
        RefusedCase{"PlotEmpty", {"--plot="}},
        // The synthesizer's options: each names itself, or the one it lacks.
        RefusedCase{"Step2To64",
                    With(kDds, {"--accumulator", "64", "--step", "18446744073709551616"}),
                    "--step"},
        RefusedCase{"StepBeyondAccumulator",
                    With(kDds, {"--accumulator", "40", "--step", "1099511627776"}),
                    "--step ist eine ganze Zahl von 1 bis 1099511627775 (2^40 - 1, die Schritte "
                    "eines Akkumulators von 40 Bit), nicht '1099511627776'"},
        RefusedCase{"AccumulatorTwice",
                    With(kDds, {"--accumulator", "8", "--accumulator", "9", "--step", "1"}),
                    "--accumulator"},
        RefusedCase{"StepAndFrequency",
                    With(kDds, {"--accumulator", "8", "--step", "1", "--frequency", "10"}),
                    "--step und --frequency"},
        RefusedCase{"FrequencyZero", With(kDds, {"--accumulator", "8", "--frequency", "0"}),
                    "--frequency muss über 0 Hz liegen"},
        RefusedCase{"FrequencyAtHalfTheClock",
                    With(kDds, {"--accumulator", "8", "--frequency", "500"}),
                    "--frequency 500 Hz liegt nicht unter dem halben Takt, 500 Hz"},
        RefusedCase{"FrequencyNearerZero", With(kDds, {"--accumulator", "8", "--frequency", "1.9"}),
                    "--frequency 1,9 Hz liegt näher an 0 Hz als am tiefsten Ton eines "
                    "8-Bit-Akkumulators bei diesem Takt, 3,90625 Hz"},
        RefusedCase{"FrequencyNearerHalfTheClock",
                    With(kDds, {"--accumulator", "8", "--frequency", "498.1"}),
                    "--frequency 498,1 Hz liegt näher am halben Takt als am höchsten Ton "
                    "darunter, 496,09375 Hz (Schrittweite 127)"},
        RefusedCase{"FrequencyTwice",
                    With(kDds, {"--accumulator", "8", "--frequency", "10", "--frequency", "20"}),
                    "--frequency"},
        RefusedCase{"FrequencyWithoutClock",
                    {"--report", "text", "--accumulator", "8", "--frequency", "10"},
                    "--frequency braucht --clock und --accumulator"},
        RefusedCase{"ClockAlone", kDds, "--clock braucht --accumulator"},
        RefusedCase{"AccumulatorAlone",
                    {"--report", "text", "--accumulator", "8"},
                    "--accumulator braucht --clock"},
        RefusedCase{"StepWithoutReportOrPlot",
                    {"--clock", "1000", "--accumulator", "8", "--frequency", "10"},
                    "--frequency braucht --report oder --plot"},
        RefusedCase{"SpursZero", With(kDds, {"--accumulator", "8", "--step", "1", "--spurs", "0"}),
                    "--spurs"},
        RefusedCase{"Spurs1001",
                    With(kDds, {"--accumulator", "8", "--step", "1", "--spurs", "1001"}),
                    "--spurs"},
        RefusedCase{"SpursWithoutReport",
                    {"--plot", "p.svg", "--clock", "1000", "--accumulator", "8", "--step", "1",
                     "--spurs", "5"},
                    "--spurs braucht --report"},
        RefusedCase{"SpursWithoutStep",
                    With(kDds, {"--accumulator", "8", "--sfdr", "40", "--spurs", "5"}),
                    "--spurs braucht --step oder --frequency"},
        RefusedCase{"SfdrZero", With(kDds, {"--accumulator", "8", "--sfdr", "0"}),
                    "--sfdr muss über 0 dB liegen"},
        RefusedCase{"SfdrWithoutAccumulator", With(kDds, {"--sfdr", "40"}),
                    "--sfdr braucht --clock und --accumulator"},
        RefusedCase{"SfdrWithSamples",
                    With(kDds, {"--accumulator", "8", "--sfdr", "40", "--samples", "1024"}),
                    "--sfdr"},
        RefusedCase{"SfdrTwice", With(kDds, {"--accumulator", "8", "--sfdr", "40", "--sfdr", "50"}),
                    "--sfdr"},
        RefusedCase{"CandidatesWithoutDesign", {"--candidates"}, "--candidates braucht --sfdr"},
        RefusedCase{"QuarterSix", {"--quarter", "--samples", "6"}, "--quarter"},
        RefusedCase{"QuarterNoMultipleOfFour", {"--quarter", "--samples", "258"}, "--quarter"},
        RefusedCase{"QuarterCsv", {"--quarter", "--format", "csv"}, "--quarter"},
        RefusedCase{"QuarterTwice", {"--quarter", "--quarter"}, "--quarter"}),
    testsupport::RowName());

}  // namespace
}  // namespace cli
