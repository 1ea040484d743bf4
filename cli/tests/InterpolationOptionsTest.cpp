// SPDX-License-Identifier: MIT
// --interpolate and --difference-output as a user meets them: where the
// difference table goes, what it is called in each language, and the
// refusals, each before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"

namespace cli {
namespace {

using testsupport::NamesIn;
using testsupport::ProgramRun;
using testsupport::ReadFile;
using testsupport::TempDir;

// Runs the morvane-table program in temporary folders and checks its exit status, its two output
// streams and the files it leaves. Table builds the command line and starts the program, and
// InEnglish switches the language for the runs that follow it in the same scope. Most expectations
// sit in row tables, so a new case is usually a new row. German runs come before the English ones
// in a scope, because the switch lasts until the scope ends.
constexpr int kUsage = 2;
// The status expected when the options are well formed but the table they ask for cannot be had: a
// difference too wide for a word, or a target that is out of reach.
constexpr int kTableRefused = 8;

// A signed sine unless `args` give a formula.
ProgramRun Table(const std::filesystem::path& dir, std::vector<std::string> args) {
  // The search compares whole arguments, so a row that brings its own formula must pass
  // "--formula" and the formula as two elements; "--formula=..." would not be found and the sine
  // would be added as well.
  if (std::find(args.begin(), args.end(), "--formula") == args.end()) {
    args.insert(args.begin(), {"--formula", "127 * Sin (X)"});
  }
  // Inserted last so that the program's path ends up in front, as the first element of the
  // command. The result reads: program, --signed, then the formula and the row's own options.
  args.insert(args.begin(), {MORVANE_TABLE, "--signed"});
  return testsupport::RunProgram(args, dir);
}

// While it lives, the programs started run under LANG=en: they inherit this
// process's environment, which the tests' own clears of the other language
// variables (env(1) is no Windows program).
class InEnglish {
 public:
  InEnglish() {
    const char* before = std::getenv("LANG");
    // The value is copied before Set runs, since changing the variable may invalidate the pointer
    // that getenv returned. A LANG that was not set is remembered as the empty string.
    before_ = before == nullptr ? "" : before;
    Set("en_US.UTF-8");
  }
  ~InEnglish() { Set(before_.c_str()); }
  // A copy would write the old value back a second time, at the end of its own life, perhaps while
  // another object still counts on English.
  InEnglish(const InEnglish&) = delete;
  InEnglish& operator=(const InEnglish&) = delete;

 private:
  static void Set(const char* value) {
#ifdef _WIN32
    _putenv_s("LANG", value);
#else
    // The last argument, 1, lets the call replace a LANG that is already set; with 0 the old
    // language would stay.
    setenv("LANG", value, 1);
#endif
  }
  std::string before_;
};

// Without a line end, find gives npos and substr returns the whole text, so a message of a single
// unterminated line compares as it is.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

TEST(InterpolationOptionsTest, RefusedBeforeAnythingIsWritten) {
  // One refused command line: args holds what follows the program and --signed, and both messages
  // leave out the "morvane-table: " prefix, which the loop adds.
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;  // the first line on standard error, German
    const char* english;  // and under LANG=en
  };
  // The numbers in the messages can be recomputed. 65536 samples are 2^16, so 9 fraction bits give
  // 2^25 entries and 8 give the permitted 2^24. The 311296 ROM bits are 8192 * (24 + 14): each
  // entry of 24 bits has a difference of 14 bits beside it.
  const Row rows[] = {
      {"no fraction bits",
       {"--interpolate", "0"},
       kUsage,
       "--interpolate ist eine ganze Zahl von 1 bis 16 oder auto, nicht '0'",
       "--interpolate is a whole number from 1 to 16 or auto, not '0'"},
      {"too many fraction bits",
       {"--interpolate", "17"},
       kUsage,
       "--interpolate ist eine ganze Zahl von 1 bis 16 oder auto, nicht '17'",
       "--interpolate is a whole number from 1 to 16 or auto, not '17'"},
      {"auto without a target",
       {"--interpolate", "auto"},
       kUsage,
       "--interpolate auto braucht --sfdr, das die Nachkommabits mit N und B wählt",
       "--interpolate auto needs --sfdr, which chooses the fraction bits with N and B"},
      {"a difference table without interpolation",
       {"--difference-output", "d.txt"},
       kUsage,
       "--difference-output braucht --interpolate",
       "--difference-output needs --interpolate"},
      {"a length that is no power of two",
       {"--interpolate", "4", "--samples", "1000"},
       kUsage,
       "--interpolate braucht für --samples eine Zweierpotenz ab 2, nicht 1000",
       "--interpolate needs --samples to be a power of two from 2, not 1000"},
      {"a quarter's length that is no power of two",
       {"--interpolate", "4", "--samples", "12", "--quarter"},
       kUsage,
       "--interpolate braucht für --samples eine Zweierpotenz ab 8, nicht 12",
       "--interpolate needs --samples to be a power of two from 8, not 12"},
      {"a played table beyond 2^24 entries",
       {"--interpolate", "9", "--samples", "65536", "--bits", "16", "--output", "t.txt", "--report",
        "text", "--clock", "1000000", "--accumulator", "32", "--step", "1"},
       kUsage,
       "--interpolate 9: 65536 Stützstellen mit 9 Nachkommabits spielen bei einem "
       "32-Bit-Akkumulator eine Tabelle von 2^25 Einträgen, mehr als die 2^24, die analysiert "
       "werden; zu 65536 Stützstellen gehören höchstens 8 Nachkommabits",
       "--interpolate 9: 65536 samples with 9 fraction bits play a table of 2^25 entries at a "
       "32-bit accumulator, more than the 2^24 that are analysed; 65536 samples take at most 8 "
       "fraction bits"},
      {"both tables on one file",
       {"--interpolate", "4", "--output", "t.txt", "--difference-output", "./t.txt"},
       kUsage,
       "--output und --difference-output nennen dieselbe Datei './t.txt'",
       "--output and --difference-output name the same file './t.txt'"},
      {"the default difference file and the picture",
       {"--interpolate", "4", "--output", "t.txt", "--plot", "t-diff.txt"},
       kUsage,
       "--difference-output und --plot nennen dieselbe Datei 't-diff.txt'",
       "--difference-output and --plot name the same file 't-diff.txt'"},
      {"a C name whose difference table's name is none",
       {"--interpolate", "4", "--format", "c", "--name", "sinus_"},
       kUsage,
       "--name 'sinus_': der Name der Differenzentabelle, 'sinus__diff', kann kein C-Feld "
       "benennen: Buchstaben, Ziffern und _, keine Ziffer zuerst, kein Schlüsselwort, kein __",
       "--name 'sinus_': the difference table's name 'sinus__diff' cannot name a C array: "
       "letters, digits and _, no digit first, no keyword, no __"},
      // A square wave of 24 bits, -2^23 + 1 up to X = 2.75 and 2^23 - 1 from
      // X = 3.14 on, rises by 2^24 - 2: 25 bits of two's complement.
      {"a difference beyond 24 bits",
       {"--interpolate", "4", "--formula", "8388607 * Sgn(X - 3)", "--bits", "24", "--samples",
        "16", "--output", "t.txt"},
       kTableRefused,
       "--interpolate: die Differenz D[7] = T[8] - T[7] = 16777214 braucht 25 Bit, mehr als die "
       "24, die ein Wort fasst; nichts wurde geschrieben",
       "--interpolate: the difference D[7] = T[8] - T[7] = 16777214 needs 25 bits, more than "
       "the 24 that a word holds; nothing was written"},
      // No 24-bit table reaches 200 dB: its rounding alone lies near 150 dB.
      {"a target that no candidate reaches",
       {"--interpolate", "auto", "--sfdr", "200", "--clock", "1000000", "--accumulator", "12",
        "--output", "t.txt"},
       kTableRefused,
       "--sfdr: kein interpolierender Synthesizer von bis zu 65536 Einträgen zu bis zu 24 Bit mit "
       "F = "
       "1 bis 16 hält den SFDR jedes Schritts eines 12-Bit-Akkumulators bei 200 dB oder mehr; der "
       "beste erreichte 150,57 dB, mit 8192 Einträgen zu 24 Bit, F = 1, 311296 ROM-Bits insgesamt",
       "--sfdr: no interpolating synthesizer of up to 65536 entries of up to 24 bits with F = 1 "
       "to 16 keeps the SFDR of every step of a 12-bit accumulator at 200 dB or more; the best "
       "reached 150.57 dB, with 8192 entries of 24 bits, F = 1, 311296 ROM bits in all"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new folder for each row, so that the check for an empty folder cannot be upset by what
    // another row left.
    const TempDir dir;
    const ProgramRun run = Table(dir.path(), row.args);
    EXPECT_EQ(run.exit_code, row.status) << run.err;
    EXPECT_EQ(FirstLine(run.err), "morvane-table: " + std::string(row.message));
    EXPECT_EQ(run.out, "");
    // Several rows name output files, so an empty folder shows that the refusal came before the
    // first of them was created.
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{});
    // Must stand after the German run. It is destroyed at the end of this pass of the loop, so the
    // next row starts in the former language again.
    const InEnglish english;
    const ProgramRun in_english = Table(dir.path(), row.args);
    EXPECT_EQ(in_english.exit_code, row.status);
    EXPECT_EQ(FirstLine(in_english.err), "morvane-table: " + std::string(row.english));
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{});
  }
}

// A plain table stops near 92 dB at a 32-bit accumulator: a target beyond
// it, which an interpolating synthesizer reaches, is refused naming that
// synthesizer (as the design of targets.md's table chooses it) and how to
// ask for it.
TEST(InterpolationOptionsTest, APlainTargetBeyondPlainTablesNamesTheInterpolatingOne) {
  const TempDir dir;
  const ProgramRun run =
      Table(dir.path(), {"--sfdr", "100", "--clock", "1000000", "--accumulator", "32"});
  EXPECT_EQ(run.exit_code, kTableRefused);
  // Just the end of the message is compared, which leaves the wording before it free to change.
  // The ROM size is 512 * (16 + 10) = 13312 bits, the differences taking 10 bits each.
  EXPECT_TRUE(
      run.err.ends_with("; ein Synthesizer, der interpoliert, erreicht es, mit 512 "
                        "Einträgen zu 16 Bit, F = 9, 13312 ROM-Bits insgesamt: "
                        "--interpolate auto hinzufügen\n"))
      << run.err;
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{});
  // In force until the test ends, so the German run has to be finished by now.
  const InEnglish in_english;
  const ProgramRun english =
      Table(dir.path(), {"--sfdr", "100", "--clock", "1000000", "--accumulator", "32"});
  EXPECT_EQ(english.exit_code, kTableRefused);
  EXPECT_TRUE(english.err.ends_with(
      "; a synthesizer that interpolates reaches it, with 512 entries of 16 bits, F = 9, 13312 "
      "ROM bits in all: add --interpolate auto\n"))
      << english.err;
}

// The difference table's file follows --output's name, or is given.
TEST(InterpolationOptionsTest, TheDifferenceTableBesideTheTable) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    // Both paths are relative to the folder the program runs in.
    const char* table;
    const char* differences;
  };
  // "-diff" goes before the last point of the file name: a.b.txt becomes a.b-diff.txt. A point
  // that starts the name begins no extension, and one in a folder's name, as in sub.d/sinus, does
  // not count.
  const Row rows[] = {
      {"the format's file", {"--format", "c"}, "DDS-Tabelle.h", "DDS-Tabelle-diff.h"},
      {"a name with an extension", {"--output", "sinus.mem"}, "sinus.mem", "sinus-diff.mem"},
      {"a name with two points", {"--output", "a.b.txt"}, "a.b.txt", "a.b-diff.txt"},
      {"a name without an extension", {"--output", "sinus"}, "sinus", "sinus-diff"},
      {"a name that starts with its point", {"--output", ".sinus"}, ".sinus", ".sinus-diff"},
      {"in a folder", {"--output", "sub.d/sinus"}, "sub.d/sinus", "sub.d/sinus-diff"},
      {"given", {"--difference-output", "d.txt"}, "DDS-Tabelle.txt", "d.txt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TempDir dir;
    std::filesystem::create_directory(dir.path() / "sub.d");
    std::vector<std::string> args = row.args;
    // Shared by all rows: 16 is a power of two, which --interpolate demands of --samples.
    args.insert(args.end(), {"--samples", "16", "--interpolate", "4"});
    const ProgramRun run = Table(dir.path(), args);
    // Ends the test at the first failed run, before files that may not exist are read.
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / row.table));
    // The formula in the heading shows that this file holds the differences and not a second copy
    // of the table.
    EXPECT_NE(ReadFile(dir.path() / row.differences).find("D[i] = T[i+1] - T[i]"),
              std::string::npos);
  }
}

// What is no plain file gets the difference table after the table.
TEST(InterpolationOptionsTest, StandardOutputAndDevicesGetBothTables) {
  const TempDir dir;
  const std::vector<std::string> table = {"--samples", "16",       "--interpolate",
                                          "4",         "--format", "verilog"};
  std::vector<std::string> args = table;
  args.insert(args.end(), {"--output", "t.mem"});
  ASSERT_EQ(Table(dir.path(), args).exit_code, 0);
  // The files of this first run set the expectation for the next: the table, directly followed by
  // its differences.
  const std::string both = ReadFile(dir.path() / "t.mem") + ReadFile(dir.path() / "t-diff.mem");
  args = table;
  args.insert(args.end(), {"--output", "-"});
  const ProgramRun out = Table(dir.path(), args);
  ASSERT_EQ(out.exit_code, 0) << out.err;
  // Compared byte for byte, so nothing may stand before, between or after the two tables, and
  // their text may not depend on where it is written.
  EXPECT_EQ(out.out, both);
  args = table;
  args.insert(args.end(), {"--output", "/dev/null"});
  const ProgramRun null = Table(dir.path(), args);
  ASSERT_EQ(null.exit_code, 0) << null.err;
  EXPECT_EQ(null.out, "");
  // The two files are t.mem and t-diff.mem from the first run; the runs to standard output and to
  // the device must add none.
  EXPECT_EQ(NamesIn(dir.path()).size(), 2u);
}

// Each language's names of the two tables differ, so that one program,
// design or link takes both.
TEST(InterpolationOptionsTest, TheDifferenceTableHasANameOfItsOwn) {
  struct Row {
    const char* format;
    // Pieces of text that must occur somewhere in the respective file; their order is not checked.
    std::vector<std::string> in_table, in_differences;
  };
  // No row gives --name, so these are the default names. The table has 8 bits, its differences 7:
  // the steepest step of the sine at 16 samples is 127 * sin(22.5°), about 49, which fits -64 to
  // 63 but not -32 to 31. VHDL shows the same width as 6 downto 0.
  const Row rows[] = {
      {"c",
       {"const int8_t dds_tabelle[16]", "#define DDS_TABELLE_BITS 8"},
       {"/* Sinustabelle: D[i] = T[i+1] - T[i] */", "const int8_t dds_tabelle_diff[16]",
        "#define DDS_TABELLE_DIFF_BITS 7", "#ifndef MORVANE_DDS_TABELLE_DIFF_H"}},
      {"gas", {"dds_tabelle:"}, {"\t.global dds_tabelle_diff\ndds_tabelle_diff:"}},
      {"vhdl",
       {"package dds_tabelle_pkg is"},
       {"-- Sinustabelle: D[i] = T[i+1] - T[i]\n", "package dds_tabelle_diff_pkg is",
        "type dds_tabelle_diff_t is array (0 to 15) of signed(6 downto 0);"}},
      {"asm", {"; Sinustabelle\r\n"}, {"; Sinustabelle: D[i] = T[i+1] - T[i]\r\n"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    const TempDir dir;
    // An output name without an extension makes the second file t-diff whatever the format, so the
    // loop needs no file names per row.
    const ProgramRun run = Table(dir.path(), {"--samples", "16", "--interpolate", "4", "--format",
                                              row.format, "--output", "t"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string table = ReadFile(dir.path() / "t");
    const std::string differences = ReadFile(dir.path() / "t-diff");
    for (const std::string& text : row.in_table) EXPECT_NE(table.find(text), std::string::npos);
    for (const std::string& text : row.in_differences) {
      EXPECT_NE(differences.find(text), std::string::npos) << text << "\n" << differences;
    }
    // Guards against the suffix being added twice, once to the name and again where the format
    // writes it.
    EXPECT_EQ(differences.find("dds_tabelle_diff_diff"), std::string::npos);
  }
}

}  // namespace
}  // namespace cli
