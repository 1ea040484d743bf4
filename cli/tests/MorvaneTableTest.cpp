// SPDX-License-Identifier: MIT
// morvane-table run as a process, against the window's request run here on a
// stand-in window that holds the same texts: the same bytes, the same
// message, and an exit status for each kind of failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "formats/Formats.h"
#include "table/FloatError.h"
#include "table/TableRequest.h"
#include "table/TableWriter.h"
#include "testsupport/Files.h"
#include "testsupport/HeldFile.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TableValues.h"

namespace cli {
namespace {

using testsupport::NamesIn;
using testsupport::ProgramRun;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::Utf8Path;
using testsupport::WriteFile;

// These are the tool's exit statuses, written out here as numbers so that a changed value in the
// tool fails the tests. kUsage also stands for a formula that is too long, while kRefused is for
// one whose syntax or line break is refused.
constexpr int kWritten = 0;
constexpr int kUsage = 2;
constexpr int kRefused = 3;
constexpr int kDivideByZero = 4;
constexpr int kInvalid = 5;
constexpr int kOverflow = 6;
constexpr int kFileFailure = 7;

// Contents put in place before a run that must not write. Finding the same bytes afterwards shows
// that the run left the file alone.
const std::string kOldFile = "; alte Tabelle\r\n.db $01\r\n";

// Runs the tool with the given arguments and hands it `input` on standard input. The vector is
// taken by value because the program's path has to go in front of the arguments. Tests pass a
// folder of their own here and look in it afterwards for what the run wrote.
ProgramRun MorvaneTable(const std::filesystem::path& directory, std::vector<std::string> args,
                        std::string_view input = {}) {
  args.insert(args.begin(), MORVANE_TABLE);
  return testsupport::RunProgram(args, directory, input);
}

// Stands in for the program's window: it answers the request with two fixed texts and records what
// the request would show. Blanking the field and redrawing have no effect on the file or the
// message, so they do nothing.
class StandInWindow : public table::RequestView {
 public:
  StandInWindow(std::u16string formula, std::u16string title)
      : formula_(std::move(formula)), title_(std::move(title)) {}
  void BlankField() override {}
  std::u16string FormelText() const override { return formula_; }
  std::u16string TitelText() const override { return title_; }
  // A later message replaces an earlier one; RunWindow reads what is left once the request has
  // returned.
  void ShowMessage(const std::string& text) override { message = text; }
  void RedrawTable() override {}

  std::string message;

 private:
  std::u16string formula_;
  std::u16string title_;
};

// What the window's request leaves for these texts, and the exit status that
// stands for it.
struct WindowResult {
  // Starts as success, so RunWindow sets it only when the request is refused or throws.
  int status = kWritten;
  std::string file;     // when written
  std::string message;  // otherwise
  // The request fills this in place. CHeaderHoldsTheWindowsTable takes its samples from here to
  // build the header it expects.
  table::Table entries{};
};

// Runs the window's request and turns its three ways to end into one result: a written file, a
// rejection shown as a message, or a FloatError thrown while computing. A message other than
// kFormulaRejected does not count as a refusal, and the file is read as usual.
WindowResult RunWindow(const std::u16string& formula, const std::u16string& title) {
  // The window writes into a folder of its own. In the tool's folder its file would upset the
  // checks on NamesIn, and it could pass for a file the tool wrote.
  TempDir dir;
  StandInWindow window(formula, title);
  WindowResult result;
  try {
    table::RunTableRequest(window, result.entries, dir.path() / table::kTableFileName);
    if (window.message == table::kFormulaRejected) {
      result.status = kRefused;
      result.message = window.message;
    } else {
      // The bytes go into the result, not the path, so they can be compared after this folder is
      // done with.
      result.file = ReadFile(dir.path() / table::kTableFileName);
    }
  } catch (const table::FloatError& error) {
    // Indexed by the value of error.Fault(), so the order here has to follow that enumeration:
    // division by zero, invalid operation, overflow. A kind added there needs an entry at the same
    // place here, or the index runs past the array.
    const int statuses[] = {kDivideByZero, kInvalid, kOverflow};
    result.status = statuses[static_cast<int>(error.Fault())];
    result.message = error.what();
  }
  return result;
}

// The tool, run in an empty folder, did what the window did: wrote its file
// to `file` or to standard output, or said the window's message and wrote
// nothing. A table written says nothing but `note`, the values its range
// limited, which the window does not tell.
void ExpectSameAsWindow(const ProgramRun& run, const std::filesystem::path& dir,
                        const WindowResult& window, bool to_output, std::string_view note = "") {
  EXPECT_EQ(run.exit_code, window.status) << run.err;
  if (window.status != kWritten) {
    // The window's message first; where it went wrong follows (WhereTheFormulaWentWrong).
    const std::string first_line = "morvane-table: " + window.message + "\n";
    // Comparing a prefix lets more lines follow. If the output is shorter than the expected line,
    // substr returns what there is and the comparison fails without going out of range.
    EXPECT_EQ(run.err.substr(0, first_line.size()), first_line);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(NamesIn(dir).empty());
  } else if (to_output) {
    EXPECT_EQ(run.err, note);
    EXPECT_EQ(run.out, window.file);
    EXPECT_TRUE(NamesIn(dir).empty());
  } else {
    EXPECT_EQ(run.err, note);
    EXPECT_EQ(run.out, "");
    // The full list of names is compared, so a temporary file left beside the table fails the test
    // too.
    EXPECT_EQ(NamesIn(dir), std::vector<std::string>{"DDS-Tabelle.txt"});
    EXPECT_EQ(ReadFile(dir / "DDS-Tabelle.txt"), window.file);
  }
}

// Each row gives the same texts twice, in UTF-8 for the command line and in UTF-16 for the window,
// so the tool's own conversion is part of what is compared. Each row then runs once to the default
// file and once to standard output.
TEST(MorvaneTableTest, AsmIsTheWindowsTableFile) {
  struct Row {
    const char* name;
    std::string formula;  // as the command line holds them: UTF-8
    std::string title;
    std::u16string box_formula;  // as the window's boxes hold them
    std::u16string box_title;
    int status;
    const char* note = "";  // the values limited
  };
  // 256 is every sample of the default table, so this note fits formulas that lie outside 0..255
  // throughout.
  const char* all_limited =
      "morvane-table: 256 Werte wurden auf den Bereich der Tabelle, 0..255, begrenzt, zuerst "
      "Stützstelle 0, bei X = 0\n";
  // Stays between 1 and 255, so a run with it has no limited values to report.
  const std::string sine = "128 + 127 * Sin (X)";
  // The formula of 255 characters is 19 for the sine, 230 blanks and 6 for the last term. That
  // term shows whether the end survives: with + 1000 every value is above 255, but one character
  // less would leave + 100, values from 101 to 355 and a different note. In the broken UTF-8
  // title, the bytes FF and C3 each become one U+FFFD, because the blank after C3 cannot continue
  // it.
  const Row rows[] = {
      {"preset", sine, "Sinustabelle", u"128 + 127 * Sin (X)", u"Sinustabelle", kWritten},
      {"Windows-1252 letters in the title", "X * 128 / Pi", "S\u00E4gezahn \u2013 0 \u20AC",
       u"X * 128 / Pi", u"S\u00E4gezahn \u2013 0 \u20AC", kWritten},
      {"empty title", "127.5 + 127.5 * Sin(X)", "", u"127.5 + 127.5 * Sin(X)", u"", kWritten},
      {"line breaks and a tab in the title", "255 * (1 - Floor(X / Pi + 1/256))", "a\r\nb\tc",
       u"255 * (1 - Floor(X / Pi + 1/256))", u"a\r\nb\tc", kWritten},
      {"outside Windows-1252 and broken UTF-8", sine, "\u03C0 \xFF\xC3 x", u"128 + 127 * Sin (X)",
       u"\u03C0 \uFFFD\uFFFD x", kWritten},
      {"formula of 255 characters", sine + std::string(230, ' ') + "+ 1000", "full",
       u"128 + 127 * Sin (X)" + std::u16string(230, u' ') + u"+ 1000", u"full", kWritten,
       all_limited},
      {"refused formula", "128 + * X", "t", u"128 + * X", u"t", kRefused},
      {"letter outside the formula language", "S\u00E4ge(X)", "t", u"S\u00E4ge(X)", u"t", kRefused},
      {"division by zero", "1 / (X - X)", "t", u"1 / (X - X)", u"t", kDivideByZero},
      {"invalid operation", "Sqrt(X - 1)", "t", u"Sqrt(X - 1)", u"t", kInvalid},
      {"overflow after some samples", "Exp(X * 1000)", "t", u"Exp(X * 1000)", u"t", kOverflow},
      {"too large for the table's number format", "1E38 * 2", "t", u"1E38 * 2", u"t", kOverflow},
      // The six-byte format's top: from 2^127 - 2^86 on, a value rounds to 2^127 (docs/formula.md).
      {"just below 2^127 - 2^86", "1.70141183460391E38", "t", u"1.70141183460391E38", u"t",
       kWritten, all_limited},
      {"just above 2^127 - 2^86", "1.70141183460392E38", "t", u"1.70141183460392E38", u"t",
       kOverflow},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const WindowResult window = RunWindow(row.box_formula, row.box_title);
    // Pins the window's own status before the tool is compared with it. Without this, a row meant
    // to overflow would still pass if window and tool both wrote a table. ASSERT leaves the whole
    // test, so later rows do not run.
    ASSERT_EQ(window.status, row.status) << window.message;
    for (const bool to_output : {false, true}) {
      SCOPED_TRACE(to_output ? "to standard output" : "to the file");
      // A fresh folder for each destination, so the file from the first run is not there when the
      // second must leave the folder empty.
      TempDir dir;
      std::vector<std::string> args = {"--formula", row.formula, "--title", row.title};
      // Without --output the table goes to DDS-Tabelle.txt in the folder; a single dash sends it
      // to standard output.
      if (to_output) args.insert(args.end(), {"--output", "-"});
      ExpectSameAsWindow(MorvaneTable(dir.path(), args), dir.path(), window, to_output, row.note);
    }
  }
}

// With - as the formula, the tool reads it from standard input. What it should make of the input
// is given as the text the window's box would hold, and the window's own result for that text,
// table or refusal, is the measure.
TEST(MorvaneTableTest, FormulaFromStandardInput) {
  struct Row {
    const char* name;
    std::string input;
    std::u16string formula;  // what the window's box would hold
  };
  // Line ends at the end go together with the blanks around them: "128 \t\r\n \r\n\r\n" becomes
  // "128". Blanks at the start are kept. Input of nothing but line ends counts as an empty formula
  // and gets the same answer as an empty box.
  const Row rows[] = {
      {"one line", "X * 128 / Pi\n", u"X * 128 / Pi"},
      {"CR LF", "X * 128 / Pi\r\n", u"X * 128 / Pi"},
      {"no line end", "X * 128 / Pi", u"X * 128 / Pi"},
      {"UTF-8", "S\u00E4ge\n", u"S\u00E4ge"},
      {"every line end at the end goes", "128 + 127 * Sin (X)\n\n", u"128 + 127 * Sin (X)"},
      {"CR LF line ends and blanks at the end go", "128 \t\r\n \r\n\r\n", u"128"},
      {"a lone CR at the end goes", "128\r", u"128"},
      {"blanks at the start stay", "  128\n", u"  128"},
      {"nothing", "", u""},
      {"only line ends", "\n\r\n", u""},
      {"a byte-order mark goes", "\xEF\xBB\xBFX * 128 / Pi\r\n", u"X * 128 / Pi"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const ProgramRun run = MorvaneTable(dir.path(), {"--formula", "-", "--title", "t"}, row.input);
    ExpectSameAsWindow(run, dir.path(), RunWindow(row.formula, u"t"), false);
  }
}

// An argument that comes from a file, as "$(cat file)" gives it, is taken
// as standard input takes the file: a Windows file leaves its CR, an editor
// its byte-order mark.
TEST(MorvaneTableTest, FormulaArgumentFromAFile) {
  struct Row {
    const char* name;
    std::string argument;
    std::u16string formula;  // what the window's box would hold
  };
  // Blanks at the end are dropped only when a line end follows them: "X * 128 / Pi \r\n" loses
  // both, while two blanks with no line end after them stay. The byte-order mark goes with or
  // without a CR at the other end.
  const Row rows[] = {
      {"CR of a Windows file", "X * 128 / Pi\r", u"X * 128 / Pi"},
      {"CR LF and blanks before it", "X * 128 / Pi \r\n", u"X * 128 / Pi"},
      {"byte-order mark", "\xEF\xBB\xBFX * 128 / Pi", u"X * 128 / Pi"},
      {"both", "\xEF\xBB\xBFX * 128 / Pi\r", u"X * 128 / Pi"},
      {"blanks at the end without a line end stay, as in the box", "X * 128 / Pi  ",
       u"X * 128 / Pi  "},
      {"a byte-order mark alone is an empty formula", "\xEF\xBB\xBF", u""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const ProgramRun run = MorvaneTable(dir.path(), {"--formula", row.argument, "--title", "t"});
    ExpectSameAsWindow(run, dir.path(), RunWindow(row.formula, u"t"), false);
  }
}

// The tool refuses a formula longer than the evaluator takes, counting
// characters as the evaluator does (a surrogate pair is one).
TEST(MorvaneTableTest, FormulaLongerThanTheEvaluatorTakesIsRefused) {
  // 268 characters: the window cuts it in its last term.
  const std::string square_wave =
      "128 + 4 / Pi * 100 * (Sin(X) + Sin(3 * X) / 3 + Sin(5 * X) / 5 + Sin(7 * X) / 7 + "
      "Sin(9 * X) / 9 + Sin(11 * X) / 11 + Sin(13 * X) / 13 + Sin(15 * X) / 15 + Sin(17 * X) / 17 "
      "+ Sin(19 * X) / 19 + Sin(21 * X) / 21 + Sin(23 * X) / 23 + Sin(25 * X) / 25 + "
      "Sin(27 * X) / 27)";
  const std::string clef = "\U0001D11E";  // four UTF-8 bytes, a surrogate pair, one character
  // 255 characters, but 1020 bytes in UTF-8 and 510 units in UTF-16. A limit that counted bytes or
  // units would call this too long, so the row that expects a syntax error shows that characters
  // are counted.
  std::string clefs_255;
  for (int i = 0; i < 255; ++i) clefs_255 += clef;
  struct Row {
    const char* name;
    std::string formula;  // "-" reads `input`
    std::string input;
    int status;
    std::string err;  // its first line
  };
  // The limit is inclusive: 255 characters reach the evaluator, 256 do not. A line end from
  // standard input is removed before the count, so 255 characters with CR LF still fit. For an
  // argument the message gives the exact length; for the two million characters on standard input
  // it says just that there are more than 256, as the tool does not read on to count them.
  const Row rows[] = {
      {"square wave of 14 terms", square_wave, "", kUsage,
       "Formel zu lang: 268 Zeichen, h\u00F6chstens 255"},
      {"256 characters", "X" + std::string(255, ' '), "", kUsage,
       "Formel zu lang: 256 Zeichen, h\u00F6chstens 255"},
      {"255 characters of 4 bytes: judged by the evaluator", clefs_255, "", kRefused,
       "Fehler: Formelsyntax \u00FCberpr\u00FCfen!"},
      {"256 characters of 4 bytes", clefs_255 + clef, "", kUsage,
       "Formel zu lang: 256 Zeichen, h\u00F6chstens 255"},
      {"from standard input", "-", square_wave + "\n", kUsage,
       "Formel zu lang: 268 Zeichen, h\u00F6chstens 255"},
      {"255 characters of 4 bytes and CR LF from standard input", "-", clefs_255 + "\r\n", kRefused,
       "Fehler: Formelsyntax \u00FCberpr\u00FCfen!"},
      {"more than standard input is read of", "-", std::string(1 << 21, 'X'), kUsage,
       "Formel zu lang: mehr als 256 Zeichen, h\u00F6chstens 255"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const ProgramRun run =
        MorvaneTable(dir.path(), {"--formula", row.formula, "--title", "t"}, row.input);
    EXPECT_EQ(run.exit_code, row.status);
    const std::string first_line = "morvane-table: " + row.err + "\n";
    EXPECT_EQ(run.err.substr(0, first_line.size()), first_line);
    // A formula that is too long gets this one line and no pointer to --help. A refused one has
    // further lines that say what is wrong and where, which WhereTheFormulaWentWrong compares in
    // full.
    if (row.status == kUsage) {
      EXPECT_EQ(run.err, first_line);
    }
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(NamesIn(dir.path()).empty());
  }
}

// The lines after the window's message: where the compiler stopped, or the
// sample whose X the fault met.
// What is wrong with a refused formula, as a new user writes it.
TEST(MorvaneTableTest, WhatIsWrongWithARefusedFormula) {
  struct Row {
    const char* name;
    std::string formula;
    std::string what;  // the line after the window's message
  };
  // Each row breaks one rule of the formula language, so the reason given can be told apart from
  // the others. Blanks alone are reported as an empty formula, not as a missing operand.
  const Row rows[] = {
      {"a function the language lacks", "Sinus(X)", "unbekannter Name 'Sinus'"},
      {"a function of two arguments", "Min(X,1)", "unbekannter Name 'Min'"},
      {"a bracket not closed", "128 + 127 * Sin (X", "es fehlt eine \")\""},
      {"a bracket not opened", "128 + 127) * X", "eine \")\" ohne ihre \"(\""},
      {"an operator without its operand", "128 + * X",
       "ein Operator ohne seinen Operanden: hier fehlt ein Wert"},
      {"a character beyond the language", "128 \u00B7 X",
       "ein Zeichen, das keine Formel enth\u00E4lt: '\u00B7'"},
      {"a function without brackets", "Sin X", "eine Funktion braucht ihr Argument in Klammern"},
      {"a number that breaks off", "1.2.3", "eine Zahl, die abbricht"},
      {"nothing but blanks", "   ", "die Formel ist leer"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const ProgramRun run = MorvaneTable(dir.path(), {"--formula", row.formula});
    EXPECT_EQ(run.exit_code, kRefused);
    // Where the second line starts. If there is no line end at all, find returns npos, adding 1
    // wraps to 0, and the first line is compared instead, which fails the check cleanly.
    const std::size_t second = run.err.find('\n') + 1;
    // Only the reason is compared here; the lines after it, with the place and the caret, belong
    // to the next test.
    EXPECT_EQ(run.err.substr(second, run.err.find('\n', second) - second),
              "morvane-table: " + row.what);
    EXPECT_TRUE(NamesIn(dir.path()).empty());
  }
}

// Compares everything on standard error, down to the blanks before the caret. A change in the
// wording of a line that quotes the formula therefore moves the caret in the expected text as
// well.
TEST(MorvaneTableTest, WhereTheFormulaWentWrong) {
  struct Row {
    const char* name;
    std::string formula;  // "-" reads `input`
    std::string input;
    int status;
    std::string err;
  };
  const std::string refused = "morvane-table: Fehler: Formelsyntax \u00FCberpr\u00FCfen!\n";
  // The stray * is character 42: nine terms of four characters make 36, and "10 + " brings it to
  // 41. The excerpt keeps 30 characters on each side of it and puts an ellipsis where text was
  // cut.
  const std::string long_sum =
      "1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + * 11 + 12 + 13 + 14 + "
      "15 + 16 + 17 + 18 + 19 + 20";
  // Positions count from 1. The caret stands under the character named: for "1,5 * X" the
  // program's name takes 15 columns, the place 15, the quote 1 and the digit 1, so 32 blanks come
  // first. When the text ends too early, the caret stands under the closing quote. In 1 / Floor(X
  // - 3) sample 122 lies at X = 2.994, where Floor gives -1, and sample 123 at 3.019, where it
  // gives 0.
  const Row rows[] = {
      {"decimal comma", "1,5 * X", "", kRefused,
       refused + "morvane-table: ein Zeichen, das keine Formel enth\u00E4lt: ','\n"
                 "morvane-table: bei Zeichen 2: \"1,5 * X\"\n"
                 "                                ^\n"},
      {"word that is no name", "X mod Pi", "", kRefused,
       refused + "morvane-table: unbekannter Name 'mod'\n"
                 "morvane-table: bei Zeichen 3: \"X mod Pi\"\n"
                 "                                 ^\n"},
      {"number before a name", "2Pi*X", "", kRefused,
       refused + "morvane-table: vor diesem fehlt ein Operator\n"
                 "morvane-table: bei Zeichen 2: \"2Pi*X\"\n"
                 "                                ^\n"},
      {"text ends too early", "(1 + 2", "", kRefused,
       refused + "morvane-table: es fehlt eine \")\"\n"
                 "morvane-table: am Ende: \"(1 + 2\"\n"
                 "                               ^\n"},
      {"two lines from a file", "-", "128\n+ X\n", kRefused,
       "morvane-table: Die Formel hat einen Zeilenumbruch nach Zeichen 3; eine Formel ist eine "
       "Zeile\n"},
      {"a line break inside an argument", "128\r\n+ X", "", kRefused,
       "morvane-table: Die Formel hat einen Zeilenumbruch nach Zeichen 3; eine Formel ist eine "
       "Zeile\n"},
      {"long text around the place", long_sum, "", kRefused,
       refused + "morvane-table: ein Operator ohne seinen Operanden: hier fehlt ein Wert\n" +
           "morvane-table: bei Zeichen 42: \"\u2026 4 + 5 + 6 + 7 + 8 + 9 + 10 + * 11 + 12 + 13 "
           "+ 14 + 15 + 16 +\u2026\"\n"
           "                                                               ^\n"},
      {"division by zero at the first sample", "1 / (X - X)", "", kDivideByZero,
       "morvane-table: Flie\u00DFkommadivision durch Null\n"
       "morvane-table: bei X = 0, Stichprobe 0\n"},
      {"division by zero later", "1 / Floor(X - 3)", "", kDivideByZero,
       "morvane-table: Flie\u00DFkommadivision durch Null\n"
       "morvane-table: bei X = 3,018874190554925, Stichprobe 123\n"},
      {"too large for the table's number format", "Exp(X * 1000)", "", kOverflow,
       "morvane-table: \u00DCberlauf bei Flie\u00DFkommaoperation\n"
       "morvane-table: bei X = 0,098174770424634517, Stichprobe 4\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A refusal must look the same wherever the table would have gone, and the named file must not
    // appear.
    for (const char* output : {"-", "t.txt"}) {
      TempDir dir;
      const ProgramRun run = MorvaneTable(
          dir.path(), {"--formula", row.formula, "--title", "t", "--output", output}, row.input);
      EXPECT_EQ(run.exit_code, row.status);
      EXPECT_EQ(run.err, row.err);
      EXPECT_TRUE(NamesIn(dir.path()).empty());
    }
  }
}

// An endless pipe: the tool reads what can count, answers and ends, in flat
// memory; it used to read until memory ran out. (Windows has no yes(1) and no sh.)
#ifndef _WIN32
TEST(MorvaneTableTest, EndlessStandardInputEndsTheRead) {
  TempDir dir;
  // A steady clock, so a change of the system time during the run cannot affect the measured time.
  const auto start = std::chrono::steady_clock::now();
  const ProgramRun run = testsupport::RunProgram(
      {"/bin/sh", "-c", "yes | timeout 20 \"$0\" --formula - --title t --output out.txt",
       MORVANE_TABLE},
      dir.path());
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The input is full of line breaks too, but the length is judged first: the status is kUsage,
  // not the kRefused that a formula of two lines gets.
  EXPECT_EQ(run.exit_code, kUsage);
  EXPECT_EQ(run.err, "morvane-table: Formel zu lang: mehr als 256 Zeichen, h\u00F6chstens 255\n");
  EXPECT_LT(seconds, 1.0);
  EXPECT_TRUE(NamesIn(dir.path()).empty());
#ifndef __SANITIZE_ADDRESS__  // its shadow memory alone takes more
  // RUSAGE_CHILDREN gives the largest resident size among all children this process has waited
  // for, so runs started by earlier tests in the same process count as well. Linux reports it in
  // KiB, which makes the bound 20 MiB.
  rusage children{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
  EXPECT_LT(children.ru_maxrss, 20 * 1024) << "KiB at most in any child";
#endif
}
#endif

TEST(MorvaneTableTest, CHeaderHoldsTheWindowsTable) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* file;  // nullptr: standard output
    const char* array;
  };
  const Row rows[] = {
      {"defaults", {"--format", "c"}, "DDS-Tabelle.h", "dds_tabelle"},
      {"named, to standard output",
       {"--format", "c", "--name", "sinus", "--output", "-"},
       nullptr,
       "sinus"},
      {"with =", {"--format=c", "--name=Welle_2", "--output=welle.h"}, "welle.h", "Welle_2"},
      {"file name beyond ASCII",
       {"--format", "c", "--output", "S\u00E4gezahn \u03C0.h"},
       "S\u00E4gezahn \u03C0.h",
       "dds_tabelle"},
  };
  // Holds what is awkward inside a C comment: the characters that would end it, a line break and
  // letters beyond ASCII.
  const std::string title = "S\u00E4gezahn */ \u20AC\r\n";
  const std::u16string title_utf16 = u"S\u00E4gezahn */ \u20AC\r\n";
  const WindowResult window = RunWindow(u"X * 128 / Pi", title_utf16);
  // The entries are the source of every row's expected text, so there is no point in going on if
  // the request failed.
  ASSERT_EQ(window.status, kWritten);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::vector<std::string> args = {"--formula", "X * 128 / Pi", "--title", title};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ProgramRun run = MorvaneTable(dir.path(), args);
    EXPECT_EQ(run.exit_code, kWritten);
    EXPECT_EQ(run.err, "");
    // Formatted with a default TableShape, since no row asks for another number of samples or
    // bits. The array's name is the one input that differs between rows.
    const std::string expected =
        table::HeldTableText(*formats::MakeCFormat(row.array), title_utf16, formats::TableShape{},
                             testsupport::SamplesOf(window.entries));
    if (row.file == nullptr) {
      EXPECT_EQ(run.out, expected);
      EXPECT_TRUE(NamesIn(dir.path()).empty());
    } else {
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{row.file});
      // Utf8Path makes the path from UTF-8. A path built straight from a narrow string would be
      // read in the system's code page on Windows and could miss the name with letters beyond
      // ASCII.
      EXPECT_EQ(ReadFile(dir.path() / Utf8Path(row.file)), expected);
    }
  }
}

// Each run must end with kUsage, the message and the pointer to --help, before anything is
// written. Options not given take presets, so a row needs just the arguments that show its
// mistake.
TEST(MorvaneTableTest, CommandLineMistakes) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  };
  // Something that looks like an option is not taken as the value before it: --formula --title a
  // is a missing value, not a formula named --title. Numbers must be plain digits within the
  // range, so a sign, a blank, an exponent and hexadecimal are refused alike, and so is a number
  // too large for 64 bits. When two outputs meet in one file, the message quotes the second one as
  // it was typed, and a default file name counts like a typed one.
  const Row rows[] = {
      {"value missing at the end", {"--title", "t", "--formula"}, "--formula braucht einen Wert"},
      {"value missing before an option",
       {"--formula", "--title", "a"},
       "--formula braucht einen Wert"},
      {"number missing before an option",
       {"--samples", "--bits", "8"},
       "--samples braucht einen Wert"},
      {"value missing before an option with =",
       {"--output", "--format=c"},
       "--output braucht einen Wert"},
      {"unknown option, two near it",
       {"--formel", "X", "--title", "t"},
       "unbekannte Option '--formel'; meinten Sie --formula oder --format?"},
      {"two letters swapped",
       {"--sampels", "8"},
       "unbekannte Option '--sampels'; meinten Sie --samples?"},
      {"the start of one option",
       {"--out=t.txt"},
       "unbekannte Option '--out=t.txt'; meinten Sie --output?"},
      {"one dash", {"-formula", "X"}, "unbekannte Option '-formula'; meinten Sie --formula?"},
      {"short option", {"-f", "X"}, "unbekannte Option '-f'"},
      {"nothing near it", {"--verbose"}, "unbekannte Option '--verbose'"},
      {"stray argument",
       {"--formula", "X", "--title", "t", "out.txt"},
       "unerwartetes Argument 'out.txt'"},
      {"given twice", {"--formula", "X", "--title", "a", "--title=b"}, "--title zweimal angegeben"},
      {"unknown format",
       {"--format", "hex"},
       "--format ist asm, gas, c, ihex, csv, bin, verilog, vhdl, coe oder mif, nicht 'hex'"},
      {"unknown report", {"--report", "xml"}, "--report ist text oder json, nicht 'xml'"},
      {"name without C", {"--name", "w"}, "--name braucht --format gas, c oder vhdl"},
      {"keyword as name",
       {"--format", "c", "--name", "int"},
       "--name 'int' kann kein C-Feld benennen: Buchstaben, Ziffern und _, keine Ziffer zuerst, "
       "kein Schl\u00FCsselwort, kein __"},
      {"empty output", {"--output="}, "--output braucht einen Dateinamen"},
      {"name with a format without names",
       {"--format", "csv", "--name", "w"},
       "--name braucht --format gas, c oder vhdl"},
      {"samples with an exponent",
       {"--samples", "1e3"},
       "--samples ist eine ganze Zahl von 2 bis 65536, nicht '1e3'"},
      {"samples in hex",
       {"--samples", "0x10"},
       "--samples ist eine ganze Zahl von 2 bis 65536, nicht '0x10'"},
      {"samples after a blank",
       {"--samples", " 5"},
       "--samples ist eine ganze Zahl von 2 bis 65536, nicht ' 5'"},
      {"samples with a sign",
       {"--samples", "+5"},
       "--samples ist eine ganze Zahl von 2 bis 65536, nicht '+5'"},
      {"samples empty", {"--samples="}, "--samples ist eine ganze Zahl von 2 bis 65536, nicht ''"},
      {"one sample",
       {"--samples", "1"},
       "--samples ist eine ganze Zahl von 2 bis 65536, nicht '1'"},
      {"too many samples",
       {"--samples", "65537"},
       "--samples ist eine ganze Zahl von 2 bis 65536, nicht '65537'"},
      {"samples beyond int",
       {"--samples", "99999999999999999999"},
       "--samples ist eine ganze Zahl von 2 bis 65536, nicht '99999999999999999999'"},
      {"no bits", {"--bits", "0"}, "--bits ist eine ganze Zahl von 1 bis 24, nicht '0'"},
      {"too many bits", {"--bits=25"}, "--bits ist eine ganze Zahl von 1 bis 24, nicht '25'"},
      {"bits given twice", {"--bits", "8", "--bits", "8"}, "--bits zweimal angegeben"},
      {"signed given twice", {"--signed", "--signed"}, "--signed zweimal angegeben"},
      {"signed with a value", {"--signed=yes"}, "--signed nimmt keinen Wert"},
      {"table and picture on one file",
       {"--output", "same.txt", "--plot", "same.txt"},
       "--output und --plot nennen dieselbe Datei 'same.txt'"},
      {"table and picture on one file, spelled apart",
       {"--output", "same.txt", "--plot", "./sub/../same.txt"},
       "--output und --plot nennen dieselbe Datei './sub/../same.txt'"},
      {"the format's default file and the sound",
       {"--format", "bin", "--wav", "DDS-Tabelle.bin", "--tone", "440"},
       "--output und --wav nennen dieselbe Datei 'DDS-Tabelle.bin'"},
      {"picture and sound on one file",
       {"--plot", "x", "--wav", "./x", "--tone", "440"},
       "--plot und --wav nennen dieselbe Datei './x'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    // One row names its file as ./sub/../same.txt, a path that leads through this folder and so
    // needs it to exist.
    std::filesystem::create_directory(dir.path() / "sub");
    const ProgramRun run = MorvaneTable(dir.path(), row.args);
    EXPECT_EQ(run.exit_code, kUsage);
    EXPECT_EQ(run.err, "morvane-table: " + std::string(row.message) +
                           "\nMehr mit 'morvane-table --help'.\n");
    EXPECT_EQ(run.out, "");
    // The folder made above must be the sole entry, so neither a table nor a picture was started.
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"sub"});
  }
}

// A formula that leaves the table's range gives a table that is not the
// formula's: the run says so, and how many values the range limited, as
// the report counts them, and where the first one lies; the table is written.
TEST(MorvaneTableTest, LimitedValuesAreTold) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string first;  // the note's start
  };
  // With 256 samples, 128 + 200 * Sin (X) is above 255 for samples 29 to 99 and below 0 for 157 to
  // 227, twice 71, which gives 142. In 255.01 - X only sample 0 is over. It counts although 255.01
  // would round to 255, so the value is judged before rounding, and the note turns to the
  // singular.
  const Row rows[] = {
      // 128 + 200 sin(X) leaves 0 .. 255 first at sample 29.
      {"streamed",
       {"--formula", "128 + 200 * Sin (X)"},
       "morvane-table: 142 Werte wurden auf den Bereich der Tabelle, 0..255, begrenzt, zuerst "
       "Stützstelle 29, bei X = "},
      {"one value",
       {"--formula", "255.01 - X"},
       "morvane-table: 1 Wert wurde auf den Bereich der Tabelle, 0..255, begrenzt: Stützstelle 0, "
       "bei X = 0\n"},
      // Designed: the chosen table's samples against its own range, 16 of 4 bits.
      {"held",
       {"--formula", "130 * Sin (X)", "--signed", "--clock", "1e6", "--accumulator", "32", "--sfdr",
        "20"},
       "morvane-table: 4 Werte wurden auf den Bereich der Tabelle, -8..7, begrenzt, zuerst "
       "Stützstelle 3, bei X = "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::vector<std::string> args = row.args;
    // The table goes to a file to leave standard output to the report. CSV is chosen because its
    // lines hold the sample's number and X, which the checks below look up.
    args.insert(args.end(), {"--output", "t.csv", "--format", "csv", "--report", "json"});
    const ProgramRun run = MorvaneTable(dir.path(), args);
    EXPECT_EQ(run.exit_code, kWritten) << run.err;
    // ASSERT, because the parsing below relies on the note having this form. The digits of X are
    // left open here and checked against the CSV file.
    ASSERT_TRUE(run.err.starts_with(row.first)) << run.err;
    // The count is the report's.
    const std::size_t clamped = run.out.find("\"clamped\": ");
    ASSERT_NE(clamped, std::string::npos) << run.out;
    // The key with its quotes, colon and blank is 11 characters long; the number runs from there
    // to the next comma.
    const std::string count =
        run.out.substr(clamped + 11, run.out.find(',', clamped) - clamped - 11);
    EXPECT_TRUE(run.err.starts_with("morvane-table: " + count + " Wert")) << run.err;
    // X is the first limited sample's, as the CSV file writes it.
    const std::size_t at = run.err.find("Stützstelle ") + 13;
    const std::string sample = run.err.substr(at, run.err.find(',', at) - at);
    std::string x = run.err.substr(run.err.find("X = ") + 4);
    // The note ends with a line end, which is not part of the number.
    x.pop_back();
    // The German note writes a decimal comma, at which std::stod would stop in the C locale and
    // return only the whole part.
    std::replace(x.begin(), x.end(), ',', '.');
    const std::string csv = ReadFile(dir.path() / "t.csv");
    // Searching with the line end in front and the comma behind finds the sample's number at the
    // start of a line, not the same digits inside another value. The 2 steps over the CR LF, so
    // `line` is where the row begins.
    const std::size_t line = csv.find("\r\n" + sample + ",") + 2;
    const std::size_t x_start = csv.find(',', line) + 1;
    // Compared as numbers, since the two texts may write the same value differently.
    EXPECT_EQ(std::stod(x), std::stod(csv.substr(x_start, csv.find(',', x_start) - x_start)))
        << run.err;
  }
}

// Two names of one file through a link: the picture would replace the table.
#ifndef _WIN32
TEST(MorvaneTableTest, OutputsOnOneFileThroughLinks) {
  TempDir dir;
  WriteFile(dir.path() / "table.txt", kOldFile);
  // A relative target is looked up from the link's own folder, so this leads to the file made
  // above wherever the test is run.
  std::filesystem::create_symlink("table.txt", dir.path() / "soft.txt");
  // A hard link is a second name with equal standing. Resolving the path leads nowhere else, so
  // this case needs the file's identity.
  std::filesystem::create_hard_link(dir.path() / "table.txt", dir.path() / "hard.txt");
  for (const char* other : {"soft.txt", "hard.txt"}) {
    SCOPED_TRACE(other);
    const ProgramRun run =
        MorvaneTable(dir.path(), {"--output", "table.txt", "--plot", other, "--report", "text"});
    EXPECT_EQ(run.exit_code, kUsage);
    EXPECT_EQ(
        run.err.substr(0, run.err.find('\n')),
        "morvane-table: --output und --plot nennen dieselbe Datei '" + std::string(other) + "'");
    EXPECT_EQ(ReadFile(dir.path() / "table.txt"), kOldFile);
  }
}
#endif

// Without any argument, as a double-click in a file manager starts it, the
// tool says how to ask for a table and writes nothing: the folder's table
// file may be someone's work.
TEST(MorvaneTableTest, NoArgumentAtAllWritesNothing) {
  TempDir dir;
  WriteFile(dir.path() / "DDS-Tabelle.txt", kOldFile);
  const ProgramRun run = MorvaneTable(dir.path(), {});
  EXPECT_EQ(run.exit_code, kUsage);
  EXPECT_EQ(run.out, "");
  // The usage text goes to standard error with kUsage, unlike --help, which prints to standard
  // output and ends with 0. Only its first and last lines are fixed here, so options can be added
  // to the text without touching this test.
  EXPECT_TRUE(run.err.starts_with("Aufruf: morvane-table [OPTION]...\n")) << run.err;
  EXPECT_TRUE(run.err.ends_with("\nMehr mit 'morvane-table --help'.\n")) << run.err;
  EXPECT_EQ(ReadFile(dir.path() / "DDS-Tabelle.txt"), kOldFile);
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"DDS-Tabelle.txt"});
}

// Given any option, the others take the window's presets: its file.
TEST(MorvaneTableTest, AnyOptionGivesTheWindowsPresetsForTheOthers) {
  // The presets written out: the window given these two texts must produce the file that the tool
  // makes without them.
  const WindowResult window = RunWindow(u"128 + 127 * Sin (X)", u"Sinustabelle");
  TempDir dir;
  ExpectSameAsWindow(MorvaneTable(dir.path(), {"--format", "asm"}), dir.path(), window, false);
}

// The options that shape a table, given with the values they default to,
// change nothing: the window's bytes.
TEST(MorvaneTableTest, ExplicitDefaultsGiveTheWindowsTable) {
  const WindowResult window = RunWindow(u"128 + 127 * Sin (X)", u"Sinustabelle");
  TempDir dir;
  const ProgramRun run =
      MorvaneTable(dir.path(), {"--formula", "128 + 127 * Sin (X)", "--title", "Sinustabelle",
                                "--samples", "256", "--bits", "8", "--format", "asm"});
  ExpectSameAsWindow(run, dir.path(), window, false);
}

// A formula that fails late in a large table leaves the old file and shows
// nothing on standard output, although most of the table was written.
TEST(MorvaneTableTest, LateFaultInALargeTableLeavesTheOldFile) {
  for (const bool to_output : {false, true}) {
    SCOPED_TRACE(to_output ? "to standard output" : "to the file");
    TempDir dir;
    WriteFile(dir.path() / "t.txt", kOldFile);
    // Floor(6.2 - X) becomes 0 once X passes 5.2, about 83 percent of the way through the period
    // and so near sample 54238 of 65536. Enough output exists by then to have left a buffer, which
    // is the case to rule out.
    const ProgramRun run =
        MorvaneTable(dir.path(), {"--formula", "1 / Floor(6.2 - X)", "--title", "t", "--samples",
                                  "65536", "--bits", "16", "--output", to_output ? "-" : "t.txt"});
    EXPECT_EQ(run.exit_code, kDivideByZero) << run.err;
    // Bytes sent to standard output cannot be taken back, so an empty output means the tool held
    // the table until its last sample had been computed.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(dir.path() / "t.txt"), kOldFile);
    // A temporary file used on the way must be gone after the failure as well.
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"t.txt"});
  }
}

// Standard output carries a table's bytes as they are: Windows' C runtime
// would make each byte 10 a CR LF pair in text mode, so a binary table would
// grow and a CR LF table would get CR CR LF.
TEST(MorvaneTableTest, StandardOutputCarriesTheTablesBytes) {
  std::string bytes_0_to_255;
  std::string words_0_to_255_twice;
  std::string words_0_to_255_thrice_then_0;
  for (int i = 0; i < 256; ++i) {
    // X runs over one period in 256 steps, so X * 128 / Pi is the sample's number i, and the 8-bit
    // table is each byte value once, in order.
    bytes_0_to_255 += static_cast<char>(i);
    // 257 is hexadecimal 0101, so 257 * i is the byte i twice. The largest, 257 * 255 = 65535,
    // just fits 16 bits.
    words_0_to_255_twice += std::string(2, static_cast<char>(i));
    // 65793 is hexadecimal 010101, so the product is the byte i three times, and the fourth byte
    // of the word is 0. Adding the character '\0' appends that byte; the string literal "\0" would
    // append nothing, because it ends at its first zero.
    words_0_to_255_thrice_then_0 += std::string(3, static_cast<char>(i)) + '\0';
  }
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string bytes;
  };
  const Row rows[] = {
      {"8-bit values 0 to 255, LF and CR among them",
       {"--formula", "X * 128 / Pi", "--format", "bin"},
       bytes_0_to_255},
      {"16-bit words 257 * i, little-endian",
       {"--formula", "X * 128 / Pi * 257", "--format", "bin", "--bits", "16"},
       words_0_to_255_twice},
      {"24-bit values 65793 * i in 4-byte little-endian words",
       {"--formula", "X * 128 / Pi * 65793", "--format", "bin", "--bits", "24"},
       words_0_to_255_thrice_then_0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::vector<std::string> args = row.args;
    args.insert(args.end(), {"--output", "-"});
    const ProgramRun run = MorvaneTable(dir.path(), args);
    EXPECT_EQ(run.exit_code, kWritten) << run.err;
    EXPECT_EQ(run.out, row.bytes);
  }
  // The text formats, with CR LF and with LF line ends: the same bytes as in
  // the file the program writes.
  for (const char* format : {"asm", "ihex", "csv", "gas", "verilog", "mif"}) {
    SCOPED_TRACE(format);
    TempDir dir;
    const std::vector<std::string> args = {"--formula",     "X * 128 / Pi", "--title",
                                           "S\u00E4gezahn", "--format",     format};
    std::vector<std::string> to_file = args;
    to_file.insert(to_file.end(), {"--output", "t"});
    // The file is the standard for the second run, so a failure here ends the test instead of
    // comparing with a file that may not exist.
    ASSERT_EQ(MorvaneTable(dir.path(), to_file).exit_code, kWritten);
    std::vector<std::string> to_output = args;
    to_output.insert(to_output.end(), {"--output", "-"});
    const ProgramRun run = MorvaneTable(dir.path(), to_output);
    EXPECT_EQ(run.exit_code, kWritten) << run.err;
    // Both runs use the same folder and differ in --output alone, so any difference in the bytes
    // comes from the way they were written out.
    EXPECT_EQ(run.out, ReadFile(dir.path() / "t"));
  }
}

TEST(MorvaneTableTest, HelpAndVersion) {
  TempDir dir;
  const ProgramRun version = MorvaneTable(dir.path(), {"--version"});
  EXPECT_EQ(version.exit_code, kWritten);
  // The macro has to be a string literal, as it is joined to its neighbours when compiled.
  EXPECT_EQ(version.out, "morvane-table " MORVANE_VERSION "\n");

  // "/?" is how Windows asks for it.
  for (const char* asking : {"--help", "/?"}) {
    // A formula is given too, which would be enough for a table. Asking for help wins over it,
    // wherever it stands on the line.
    const ProgramRun help = MorvaneTable(dir.path(), {"--formula", "X", asking});
    EXPECT_EQ(help.exit_code, kWritten) << asking;
    EXPECT_EQ(help.err, "") << asking;
    // rfind with start position 0 can match only at the very beginning, so this is a test for how
    // the text starts.
    EXPECT_EQ(help.out.rfind("Aufruf: morvane-table [OPTION]...\n", 0), 0u) << help.out;
  }
  // Checked once for all the runs above, which share this folder.
  EXPECT_TRUE(NamesIn(dir.path()).empty());
}

// Each row makes the destination unusable in one way. The run must name the option and the path as
// given, end with kFileFailure, and leave the folder as it was before.
TEST(MorvaneTableTest, FileFailuresLeaveTheOldFile) {
  enum class OldFile { kNone, kReadOnly, kHeldByAnotherWriter };
  struct Row {
    const char* name;
    std::vector<std::string> args;
    OldFile old;
    const char* message;
  };
  const Row rows[] = {
      {"read-only table file",
       {"--output", "t.txt"},
       OldFile::kReadOnly,
       "--output 't.txt': Zugriff verweigert: die Datei ist schreibgesch\u00FCtzt, oder in den "
       "Ordner darf nicht geschrieben werden"},
      {"read-only header",
       {"--format", "c", "--output", "t.txt"},
       OldFile::kReadOnly,
       "--output 't.txt': Zugriff verweigert: die Datei ist schreibgesch\u00FCtzt, oder in den "
       "Ordner darf nicht geschrieben werden"},
      {"locked table file",
       {"--output", "t.txt"},
       OldFile::kHeldByAnotherWriter,
       "--output 't.txt': ein anderes Programm schreibt die Datei"},
      {"locked header",
       {"--format", "c", "--output", "t.txt"},
       OldFile::kHeldByAnotherWriter,
       "--output 't.txt': ein anderes Programm schreibt die Datei"},
      {"missing folder",
       {"--output", "weg/t.txt"},
       OldFile::kNone,
       "--output 'weg/t.txt': ihr Ordner existiert nicht"},
      {"a folder as the table",
       {"--output", "."},
       OldFile::kNone,
       "--output '.': das ist ein Ordner"},
      {"missing folder of the picture, before the table is written",
       {"--output", "t.txt", "--plot", "/nonexistent/p.svg"},
       OldFile::kNone,
       "--plot '/nonexistent/p.svg': ihr Ordner existiert nicht"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const std::filesystem::path file = dir.path() / "t.txt";
    if (row.old != OldFile::kNone) WriteFile(file, kOldFile);
    // On POSIX systems, replacing a file by renaming another over it needs write permission for
    // the folder, not for the file. The folder stays writable here, so the refusal has to come
    // from a look at the file itself.
    if (row.old == OldFile::kReadOnly) {
      using std::filesystem::perms;
      std::filesystem::permissions(file,
                                   perms::owner_read | perms::group_read | perms::others_read);
    }
    // Declared outside the condition so that the other writer keeps its hold until the tool has
    // ended.
    std::optional<testsupport::HeldForWriting> other_writer;
    if (row.old == OldFile::kHeldByAnotherWriter) {
      other_writer.emplace(file);
      // If the hold could not be taken, the tool would meet an ordinary file and the row would
      // test nothing.
      ASSERT_TRUE(other_writer->Holds());
    }
    std::vector<std::string> args = {"--formula", "X", "--title", "t"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ProgramRun run = MorvaneTable(dir.path(), args);
    // Let go before the file is read back, so that the hold cannot get in the way of the
    // comparison or of removing the folder.
    other_writer.reset();
    EXPECT_EQ(run.exit_code, kFileFailure);
    // The whole of standard error: a file failure gets no pointer to --help, as the command line
    // itself was in order.
    EXPECT_EQ(run.err, "morvane-table: " + std::string(row.message) + "\n");
    if (row.old != OldFile::kNone) {
      EXPECT_EQ(ReadFile(file), kOldFile);
      EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"t.txt"});
    } else {
      // For the row with the picture this also shows the order: the picture's folder is checked
      // first, so the table, which could have been written, is not there.
      EXPECT_TRUE(NamesIn(dir.path()).empty());
    }
  }
}

// Windows has no device that is always full.
#ifndef _WIN32
TEST(MorvaneTableTest, FullDiskOnStandardOutput) {
  TempDir dir;
  const ProgramRun run =
      testsupport::RunProgram({"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/full", MORVANE_TABLE,
                               "--formula", "X", "--title", "t", "--output", "-"},
                              dir.path());
  EXPECT_EQ(run.exit_code, kFileFailure);
  EXPECT_EQ(run.err, "morvane-table: Standardausgabe: der Datentr\u00E4ger ist voll\n");
}
#endif

// What is no plain file has nothing to replace: it gets the table directly.
#ifndef _WIN32
TEST(MorvaneTableTest, DevicesAndPipesAreWrittenDirectly) {
  const WindowResult window = RunWindow(u"128 + 127 * Sin (X)", u"Sinustabelle");
  TempDir dir;
  // Giving --output is enough to get a table, as the formula and the title take their presets. The
  // same holds for the two runs below, which is why the window's preset file is their measure.
  const ProgramRun null = MorvaneTable(dir.path(), {"--output", "/dev/null"});
  EXPECT_EQ(null.exit_code, kWritten) << null.err;
  EXPECT_TRUE(NamesIn(dir.path()).empty());

  // Standard output is a pipe here.
  const ProgramRun out = MorvaneTable(dir.path(), {"--output", "/dev/stdout"});
  EXPECT_EQ(out.exit_code, kWritten) << out.err;
  // The pipe must get the same bytes that the window puts in its file, with nothing added for the
  // detour.
  EXPECT_EQ(out.out, window.file);

  // The pipe is made and read in the background. The short sleep gives mkfifo time, since a tool
  // that came first would find no pipe and create a plain file. wait lets cat finish writing `got`
  // before the test reads it, and the tool's status is saved beforehand because wait would replace
  // it.
  const ProgramRun fifo = testsupport::RunProgram(
      {"/bin/sh", "-c",
       "mkfifo pipe && cat pipe >got & sleep 0.2; \"$0\" --output pipe; s=$?; wait; exit $s",
       MORVANE_TABLE},
      dir.path());
  EXPECT_EQ(fifo.exit_code, kWritten) << fifo.err;
  EXPECT_EQ(ReadFile(dir.path() / "got"), window.file);
}
#else
// Windows' null device, however it is spelled, swallows the table as
// /dev/null does: no file of that name, nothing left beside it.
TEST(MorvaneTableTest, NulDeviceIsWrittenDirectly) {
  // Device names on Windows ignore case, and the last two spellings use the device prefix, so a
  // comparison with one fixed name would not do.
  for (const char* nul : {"NUL", "nul", "Nul", "\\\\.\\NUL", "\\\\.\\nul"}) {
    TempDir dir;
    const ProgramRun run = MorvaneTable(dir.path(), {"--output", nul});
    EXPECT_EQ(run.exit_code, kWritten) << nul << ": " << run.err;
    EXPECT_EQ(run.err, "") << nul;
    EXPECT_TRUE(NamesIn(dir.path()).empty()) << nul;
  }
}
#endif

#ifndef _WIN32
// One language a run: English when the environment asks for it, every message.
TEST(MorvaneTableTest, EnglishWhenAskedFor) {
  struct Row {
    const char* name;
    std::vector<std::string> environment;
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::vector<std::string> english = {"LANG=en_US.UTF-8"};
  // The language changes the text, not the exit status. With LC_ALL=C no language is asked for,
  // and German is used as it is when no catalogue fits. English writes X with a decimal point
  // where German has a comma. The caret moves with the translated words: "at the end: " is three
  // characters longer than "am Ende: ", so 34 blanks come before it instead of 31.
  const Row rows[] = {
      {"usage error",
       english,
       {"--samples", "--bits", "8"},
       kUsage,
       "morvane-table: --samples needs a value\nTry 'morvane-table --help'.\n"},
      {"LC_MESSAGES before LANG",
       {"LANG=de_DE.UTF-8", "LC_MESSAGES=en_GB.UTF-8"},
       {"--bits", "0"},
       kUsage,
       "morvane-table: --bits is a whole number from 1 to 24, not '0'\n"
       "Try 'morvane-table --help'.\n"},
      {"LANGUAGE names German first",
       {"LANG=en_US.UTF-8", "LANGUAGE=de:en"},
       {"--bits", "0"},
       kUsage,
       "morvane-table: --bits ist eine ganze Zahl von 1 bis 24, nicht '0'\n"
       "Mehr mit 'morvane-table --help'.\n"},
      {"LC_ALL=C: German",
       {"LANG=en_US.UTF-8", "LC_ALL=C"},
       {"--bits", "0"},
       kUsage,
       "morvane-table: --bits ist eine ganze Zahl von 1 bis 24, nicht '0'\n"
       "Mehr mit 'morvane-table --help'.\n"},
      {"a language without a catalogue: German",
       {"LANG=fr_FR.UTF-8"},
       {"--bits", "0"},
       kUsage,
       "morvane-table: --bits ist eine ganze Zahl von 1 bis 24, nicht '0'\n"
       "Mehr mit 'morvane-table --help'.\n"},
      {"refused formula",
       english,
       {"--formula", "(1 + 2", "--output", "-"},
       kRefused,
       "morvane-table: Error: check the formula's syntax!\n"
       "morvane-table: a \")\" is missing\n"
       "morvane-table: at the end: \"(1 + 2\"\n"
       "                                  ^\n"},
      {"fault at some X",
       english,
       {"--formula", "1 / Floor(X - 3)", "--output", "-"},
       kDivideByZero,
       "morvane-table: Floating-point division by zero\n"
       "morvane-table: at X = 3.018874190554925, sample 123\n"},
      {"formula of two lines",
       english,
       {"--formula", "1\n+ X"},
       kRefused,
       "morvane-table: The formula has a line break after character 1; a formula is one line\n"},
      {"missing folder",
       english,
       {"--output", "weg/t.txt"},
       kFileFailure,
       "morvane-table: --output 'weg/t.txt': its folder does not exist\n"},
      {"mistyped option",
       english,
       {"--formel", "X"},
       kUsage,
       "morvane-table: unknown option '--formel'; did you mean --formula or --format?\n"
       "Try 'morvane-table --help'.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    // env takes the assignments first, then the program and its arguments, and sets the variables
    // for that one run. The test process's own environment stays as it is, so rows cannot affect
    // each other.
    std::vector<std::string> argv = {"/usr/bin/env"};
    argv.insert(argv.end(), row.environment.begin(), row.environment.end());
    argv.push_back(MORVANE_TABLE);
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    const ProgramRun run = testsupport::RunProgram(argv, dir.path());
    EXPECT_EQ(run.exit_code, row.status);
    EXPECT_EQ(run.err, row.err);
    // Some rows send the table to standard output, so an empty output there means that neither a
    // part of the table nor the message went to it.
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(NamesIn(dir.path()).empty());
  }
  TempDir dir;
  const ProgramRun help = testsupport::RunProgram(
      {"/usr/bin/env", "LANG=en_US.UTF-8", MORVANE_TABLE, "--help"}, dir.path());
  EXPECT_EQ(help.out.rfind("Usage: morvane-table [OPTION]...\n", 0), 0u) << help.out;
  // The text far down in the help must be translated as well as its first line.
  EXPECT_NE(help.out.find("\nExit status:\n  0  The table was written\n"), std::string::npos);
}
#endif

}  // namespace
}  // namespace cli
