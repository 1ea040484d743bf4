// SPDX-License-Identifier: MIT
// morvane-table run as a process, against the window's request run here on a
// stand-in window that holds the same texts: the same bytes, the same
// message, and an exit status for each kind of failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/CHeader.h"
#include "table/FloatError.h"
#include "table/TableRequest.h"
#include "testsupport/Files.h"
#include "testsupport/HeldFile.h"
#include "testsupport/Subprocess.h"

namespace cli {
namespace {

using testsupport::NamesIn;
using testsupport::ProgramRun;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::Utf8Path;
using testsupport::WriteFile;

constexpr int kWritten = 0;
constexpr int kUsage = 2;
constexpr int kRefused = 3;
constexpr int kDivideByZero = 4;
constexpr int kInvalid = 5;
constexpr int kOverflow = 6;
constexpr int kFileFailure = 7;

const std::string kOldFile = "; alte Tabelle\r\n.db $01\r\n";

ProgramRun MorvaneTable(const std::filesystem::path& directory, std::vector<std::string> args,
                        std::string_view input = {}) {
  args.insert(args.begin(), MORVANE_TABLE);
  return testsupport::RunProgram(args, directory, input);
}

class StandInWindow : public table::RequestView {
 public:
  StandInWindow(std::u16string formel, std::u16string titel)
      : formel_(std::move(formel)), titel_(std::move(titel)) {}
  void BlankField() override {}
  std::u16string FormelText() const override { return formel_; }
  std::u16string TitelText() const override { return titel_; }
  void ShowMessage(const std::string& text) override { message = text; }
  void RedrawTable() override {}

  std::string message;

 private:
  std::u16string formel_;
  std::u16string titel_;
};

// What the window's request leaves for these texts, and the exit status that
// stands for it.
struct WindowResult {
  int status = kWritten;
  std::string file;     // when written
  std::string message;  // otherwise
  table::Table tabelle{};
};

WindowResult RunWindow(const std::u16string& formel, const std::u16string& titel) {
  TempDir dir;
  StandInWindow window(formel, titel);
  WindowResult result;
  try {
    table::RunTableRequest(window, result.tabelle, dir.path() / table::kTableFileName);
    if (window.message == table::kFormulaRejected) {
      result.status = kRefused;
      result.message = window.message;
    } else {
      result.file = ReadFile(dir.path() / table::kTableFileName);
    }
  } catch (const table::FloatError& error) {
    const int statuses[] = {kDivideByZero, kInvalid, kOverflow};
    result.status = statuses[static_cast<int>(error.Fault())];
    result.message = error.what();
  }
  return result;
}

// The tool, run in an empty folder, did what the window did: wrote its file
// to `file` or to standard output, or said the window's message and wrote
// nothing.
void ExpectSameAsWindow(const ProgramRun& run, const std::filesystem::path& dir,
                        const WindowResult& window, bool to_output) {
  EXPECT_EQ(run.exit_code, window.status) << run.err;
  if (window.status != kWritten) {
    EXPECT_EQ(run.err, "morvane-table: " + window.message + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(NamesIn(dir).empty());
  } else if (to_output) {
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, window.file);
    EXPECT_TRUE(NamesIn(dir).empty());
  } else {
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(NamesIn(dir), std::vector<std::string>{"DDS-Tabelle.txt"});
    EXPECT_EQ(ReadFile(dir / "DDS-Tabelle.txt"), window.file);
  }
}

TEST(MorvaneTableTest, AsmIsTheWindowsTableFile) {
  struct Row {
    const char* name;
    std::string formula;  // as the command line holds them: UTF-8
    std::string title;
    std::u16string formel;  // as the window's boxes hold them
    std::u16string titel;
    int status;
  };
  const std::string sine = "128 + 127 * Sin (X)";
  const Row rows[] = {
      {"preset", sine, "Sinustabelle", u"128 + 127 * Sin (X)", u"Sinustabelle", kWritten},
      {"Windows-1252 letters in the title", "X * 128 / Pi", "S\u00E4gezahn \u2013 0 \u20AC",
       u"X * 128 / Pi", u"S\u00E4gezahn \u2013 0 \u20AC", kWritten},
      {"empty title", "127.5 + 127.5 * Sin(X)", "", u"127.5 + 127.5 * Sin(X)", u"", kWritten},
      {"line breaks and a tab in the title", "255 * (1 - Floor(X / Pi + 1/256))", "a\r\nb\tc",
       u"255 * (1 - Floor(X / Pi + 1/256))", u"a\r\nb\tc", kWritten},
      {"outside Windows-1252 and broken UTF-8", sine, "\u03C0 \xFF\xC3 x", u"128 + 127 * Sin (X)",
       u"\u03C0 \uFFFD\uFFFD x", kWritten},
      {"formula cut after 255 characters", sine + std::string(236, ' ') + "+ 1000", "cut",
       u"128 + 127 * Sin (X)" + std::u16string(236, u' ') + u"+ 1000", u"cut", kWritten},
      {"refused formula", "128 + * X", "t", u"128 + * X", u"t", kRefused},
      {"letter outside the formula language", "S\u00E4ge(X)", "t", u"S\u00E4ge(X)", u"t", kRefused},
      {"division by zero", "1 / (X - X)", "t", u"1 / (X - X)", u"t", kDivideByZero},
      {"invalid operation", "Sqrt(X - 1)", "t", u"Sqrt(X - 1)", u"t", kInvalid},
      {"overflow after some samples", "Exp(X * 1000)", "t", u"Exp(X * 1000)", u"t", kOverflow},
      {"too large for the table's number format", "1E38 * 2", "t", u"1E38 * 2", u"t", kOverflow},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const WindowResult window = RunWindow(row.formel, row.titel);
    ASSERT_EQ(window.status, row.status) << window.message;
    for (const bool to_output : {false, true}) {
      SCOPED_TRACE(to_output ? "to standard output" : "to the file");
      TempDir dir;
      std::vector<std::string> args = {"--formula", row.formula, "--title", row.title};
      if (to_output) args.insert(args.end(), {"--output", "-"});
      ExpectSameAsWindow(MorvaneTable(dir.path(), args), dir.path(), window, to_output);
    }
  }
}

TEST(MorvaneTableTest, FormulaFromStandardInput) {
  struct Row {
    const char* name;
    std::string input;
    std::u16string formel;  // what the window's box would hold
  };
  const Row rows[] = {
      {"one line", "X * 128 / Pi\n", u"X * 128 / Pi"},
      {"CR LF", "X * 128 / Pi\r\n", u"X * 128 / Pi"},
      {"no line end", "X * 128 / Pi", u"X * 128 / Pi"},
      {"UTF-8", "S\u00E4ge\n", u"S\u00E4ge"},
      {"only one line end goes", "128\n\n", u"128\n"},
      {"a lone CR stays", "128\r", u"128\r"},
      {"two lines", "128\n+ X\n", u"128\n+ X"},
      {"nothing", "", u""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const ProgramRun run = MorvaneTable(dir.path(), {"--formula", "-", "--title", "t"}, row.input);
    ExpectSameAsWindow(run, dir.path(), RunWindow(row.formel, u"t"), false);
  }
}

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
  const std::string title = "S\u00E4gezahn */ \u20AC\r\n";
  const std::u16string titel = u"S\u00E4gezahn */ \u20AC\r\n";
  const WindowResult window = RunWindow(u"X * 128 / Pi", titel);
  ASSERT_EQ(window.status, kWritten);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::vector<std::string> args = {"--formula", "X * 128 / Pi", "--title", title};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ProgramRun run = MorvaneTable(dir.path(), args);
    EXPECT_EQ(run.exit_code, kWritten);
    EXPECT_EQ(run.err, "");
    const std::string expected = CHeaderText(titel, row.array, window.tabelle);
    if (row.file == nullptr) {
      EXPECT_EQ(run.out, expected);
      EXPECT_TRUE(NamesIn(dir.path()).empty());
    } else {
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{row.file});
      EXPECT_EQ(ReadFile(dir.path() / Utf8Path(row.file)), expected);
    }
  }
}

TEST(MorvaneTableTest, CommandLineMistakes) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  };
  const Row rows[] = {
      {"nothing", {}, "--formula is missing"},
      {"no title", {"--formula", "X"}, "--title is missing"},
      {"no formula", {"--title", "t"}, "--formula is missing"},
      {"value missing at the end", {"--title", "t", "--formula"}, "--formula needs a value"},
      {"unknown option", {"--formel", "X", "--title", "t"}, "unknown option '--formel'"},
      {"short option", {"-f", "X"}, "unknown option '-f'"},
      {"stray argument",
       {"--formula", "X", "--title", "t", "out.txt"},
       "unexpected argument 'out.txt'"},
      {"given twice", {"--formula", "X", "--title", "a", "--title=b"}, "--title given twice"},
      {"unknown format",
       {"--formula", "X", "--title", "t", "--format", "hex"},
       "--format is asm or c, not 'hex'"},
      {"name without C",
       {"--formula", "X", "--title", "t", "--name", "w"},
       "--name needs --format c"},
      {"keyword as name",
       {"--formula", "X", "--title", "t", "--format", "c", "--name", "int"},
       "--name 'int' cannot name a C array: letters, digits and _, no digit first, no keyword, "
       "no __"},
      {"empty output", {"--formula", "X", "--title", "t", "--output="}, "--output is empty"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const ProgramRun run = MorvaneTable(dir.path(), row.args);
    EXPECT_EQ(run.exit_code, kUsage);
    EXPECT_EQ(run.err,
              "morvane-table: " + std::string(row.message) + "\nTry 'morvane-table --help'.\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(NamesIn(dir.path()).empty());
  }
}

TEST(MorvaneTableTest, HelpAndVersion) {
  TempDir dir;
  const ProgramRun version = MorvaneTable(dir.path(), {"--version"});
  EXPECT_EQ(version.exit_code, kWritten);
  EXPECT_EQ(version.out, "morvane-table " MORVANE_VERSION "\n");

  const ProgramRun help = MorvaneTable(dir.path(), {"--formula", "X", "--help"});
  EXPECT_EQ(help.exit_code, kWritten);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: morvane-table --formula F --title T", 0), 0u) << help.out;
  EXPECT_TRUE(NamesIn(dir.path()).empty());
}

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
       "Dateizugriff verweigert"},
      {"read-only header",
       {"--format", "c", "--output", "t.txt"},
       OldFile::kReadOnly,
       "Dateizugriff verweigert"},
      {"locked table file", {"--output", "t.txt"}, OldFile::kHeldByAnotherWriter, "I/O-Fehler 32"},
      {"locked header",
       {"--format", "c", "--output", "t.txt"},
       OldFile::kHeldByAnotherWriter,
       "I/O-Fehler 32"},
      {"missing folder", {"--output", "weg/t.txt"}, OldFile::kNone, "Ungültiger Dateiname"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const std::filesystem::path file = dir.path() / "t.txt";
    if (row.old != OldFile::kNone) WriteFile(file, kOldFile);
    if (row.old == OldFile::kReadOnly) {
      using std::filesystem::perms;
      std::filesystem::permissions(file,
                                   perms::owner_read | perms::group_read | perms::others_read);
    }
    std::optional<testsupport::HeldForWriting> other_writer;
    if (row.old == OldFile::kHeldByAnotherWriter) {
      other_writer.emplace(file);
      ASSERT_TRUE(other_writer->Holds());
    }
    std::vector<std::string> args = {"--formula", "X", "--title", "t"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ProgramRun run = MorvaneTable(dir.path(), args);
    other_writer.reset();
    EXPECT_EQ(run.exit_code, kFileFailure);
    EXPECT_EQ(run.err, "morvane-table: " + std::string(row.message) + "\n");
    if (row.old != OldFile::kNone) {
      EXPECT_EQ(ReadFile(file), kOldFile);
      EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"t.txt"});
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
  EXPECT_EQ(run.err, "morvane-table: I/O-Fehler 112\n");
}
#endif

}  // namespace
}  // namespace cli
