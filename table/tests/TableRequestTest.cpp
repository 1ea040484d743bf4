// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "OtherProgram.h"
#include "RequestFakes.h"
#include "formats/Formats.h"
#include "table/FloatError.h"
#include "table/IoErrors.h"
#include "table/TableRequest.h"
#include "table/TableWriter.h"
#include "testsupport/TableValues.h"

namespace table::testing {
namespace {

// Runs requests with a fake view and a fake evaluator against files in a test folder, and checks
// four results together: the file's bytes, the calls made on the view, the table entries and the
// positions evaluated. The tests fix the order of a request: the field is blanked, the formula is
// judged, the file is opened, the samples are computed, and redraw and message come last. Whatever
// stops a request must leave the results of the later steps untouched, the old file above all.
const std::string kOldFile = "; old table\r\n.db $01\r\n";

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// The bytes an assembler takes from the file: ";" starts a comment, ".db"
// lists "$"-prefixed hexadecimal bytes; any other line is a fault of the file.
std::vector<int> AssembledBytes(const std::string& file) {
  // Reads the file independently of the code that formats it. For the item " $0F" the blank and
  // the "$" are dropped and "0F" gives 15.
  std::vector<int> bytes;
  std::istringstream lines(file);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Without a ";" `find` gives `npos`, and the whole line is kept.
    line = line.substr(0, line.find(';'));
    if (line.empty()) continue;
    if (line.rfind(".db ", 0) != 0) {
      ADD_FAILURE() << "not a data line: " << line;
      // Reading goes on after a bad line, so the comparison of the bytes still runs.
      continue;
    }
    std::istringstream items(line.substr(4));
    std::string item;
    while (std::getline(items, item, ',')) {
      item.erase(0, item.find_first_not_of(' '));
      bytes.push_back(std::stoi(item.substr(1), nullptr, 16));
    }
  }
  return bytes;
}

TEST_F(RequestTest, WritesTheWholeFileForEachTitle) {
  struct Row {
    const char* name;
    std::u16string title;
    std::string title_bytes;
    std::size_t size;
  };
  // Sizes are 1348 plus the title's bytes in the file. A data line has 84 bytes, 4 for ".db ", 48
  // for sixteen values, 30 for the separators and 2 for the line end; 16 lines make 1344, and 4
  // more bytes stand before the data besides the title. A blank added after a backslash counts as
  // well: 3 + 1 for the title "C:\".
  const Row rows[] = {
      {"preset", u"Sinustabelle", "Sinustabelle", 1360},
      {"empty", u"", "", 1348},
      {"umlaut", u"Hä", "H\xE4", 1350},
      {"outside the code page", u"a\u4E2Db", "a?b", 1351},
      {"pasted line break and NUL", std::u16string(u"x\r\n.db $FF, $FF\0y", 17),
       "x??.db $FF, $FF?y", 1365},
      {"line feed before a directive", u"x\n.org 0x100", "x?.org 0x100", 1360},
      {"tab, escape and delete", u"\t\x1B[0m\x7F", "??[0m?", 1354},
      // An odd number of "\" at the end would continue the comment into the
      // first data line for avra: a blank follows them.
      {"one backslash at the end", u"C:\\", "C:\\ ", 1352},
      {"two backslashes at the end", u"C:\\\\", "C:\\\\", 1352},
      {"three backslashes at the end", u"\\\\\\", "\\\\\\ ", 1352},
      {"a backslash inside", u"a\\b", "a\\b", 1351},
      {"fills the buffer alone", std::u16string(200, u'T'), std::string(200, 'T'), 1548},
  };
  const Table ascending = Ascending();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // New fakes for each title, since their records of calls would otherwise grow from row to row.
    evaluator = FakeEvaluator{};
    view = FakeView{};
    view.title = row.title;
    Run();
    const std::string file = ReadFile(TableFilePath());
    EXPECT_EQ(file.size(), row.size);
    EXPECT_EQ(file, ExpectedFile(row.title_bytes, Ascending()));
    // The same samples formatted from memory must give the same text as the request wrote to the
    // file.
    EXPECT_EQ(file, HeldTableText(*formats::MakeAsmFormat(), row.title, formats::TableShape{},
                                  testsupport::SamplesOf(ascending)));
    // Shows that no title gets out of its comment line: a title that did would add bytes or a line
    // that is not data, and one that continued the comment would swallow values.
    EXPECT_EQ(AssembledBytes(file), std::vector<int>(ascending.begin(), ascending.end()));
    EXPECT_EQ(entries, Ascending());
    EXPECT_THAT(view.calls, ElementsAre("BlankField", "RedrawTable",
                                        "ShowMessage: \"DDS-Tabelle.txt\" wurde erstellt."));
    EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
  }
  // One line spelled out, independently of the helper.
  EXPECT_EQ(ReadFile(TableFilePath()).substr(204, 84),
            ".db $00, $01, $02, $03, $04, $05, $06, $07, $08, $09, $0A, $0B, $0C, $0D, $0E, "
            "$0F\r\n");
}

// The text is converted once and kept while it stays the same; a box text
// that changes between two samples reaches the very next call, both ways.
TEST_F(RequestTest, FormulaChangedDuringTheRequestReachesTheNextCall) {
  class ChangingView : public FakeView {
   public:
    // The counter is 0 at the first read, so `k` is -1 there and the formula judged is the
    // unchanged one. Read 102 finds it at 101 and gives sample 100, the first with the other text.
    std::u16string FormelText() const override {
      // Read 1 is judged; read k + 2 is for sample k.
      const int k = formula_reads++ - 1;
      return k >= 100 && k < 200 ? u"X + \u00E4" : formula;
    }
  };
  ChangingView changing;
  // Called directly because `Run` works with the fixture's own view.
  RunTableRequest(changing, entries, TableFilePath(), evaluator);
  ASSERT_EQ(evaluator.formulas.size(), 256u);
  for (std::size_t k = 0; k < 256; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(evaluator.formulas[k], k >= 100 && k < 200 ? "X + \xE4" : "128 + 127 * Sin (X)");
  }
  // One read for the judging and one for each of the 256 samples; keeping the converted text must
  // not save a read.
  EXPECT_EQ(changing.formula_reads, 257);
}

TEST_F(RequestTest, EvaluatesAtTheReal6PositionsWithTheFormulaReadForEveryCall) {
  // Longer than the 255 characters that a formula keeps. Index 254 is the last one kept, so the
  // umlaut shows both the cut and the conversion to one byte.
  view.formula = std::u16string(300, u'x');
  view.formula[254] = u'ä';
  Run();
  const std::string cut = std::string(254, 'x') + "\xE4";
  EXPECT_EQ(evaluator.judged, cut);
  ASSERT_EQ(evaluator.formulas.size(), 256u);
  for (const std::string& formula : evaluator.formulas) EXPECT_EQ(formula, cut);
  EXPECT_EQ(view.formula_reads, 257);

  // Compared exactly, to the last bit. 128 times the position of sample 1 would be 863554413089 *
  // 2^-38, but sample 128 is expected two units lower, so a change in the order of the calculation
  // or its rounding shows here.
  EXPECT_EQ(evaluator.xs[0], 0.0);
  EXPECT_EQ(evaluator.xs[1], std::ldexp(863554413089.0, -45));
  EXPECT_EQ(evaluator.xs[128], std::ldexp(863554413087.0, -38));
  EXPECT_EQ(evaluator.xs[255], std::ldexp(430090576823.0, -36));
}

// A rejected formula ends in a message, not an exception, and before the file is touched.
TEST_F(RequestTest, RejectedFormulaOpensNothing) {
  evaluator.reject = true;
  WriteFile(TableFilePath(), kOldFile);
  Run();
  EXPECT_THAT(view.calls,
              ElementsAre("BlankField", "ShowMessage: Fehler: Formelsyntax überprüfen!"));
  EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);
  EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
  EXPECT_EQ(entries, OldEntries());
  EXPECT_TRUE(evaluator.xs.empty());

  // Not even the folder is looked at.
  EXPECT_NO_THROW(RunTableRequest(view, entries, dir / "gone" / kTableFileName, evaluator));
}

TEST_F(RequestTest, ReplacesALongerOldFileKeepingItsPermissions) {
  using std::filesystem::perms;
  // Mode 0640, which differs from the 0644 that a new file gets under the common mask of 022.
  const perms kept = perms::owner_read | perms::owner_write | perms::group_read;
  // Longer than the new table's 1360 bytes, so a tail of the old content would show if the file
  // were only overwritten.
  WriteFile(TableFilePath(), std::string(5000, 'Z'));
  std::filesystem::permissions(TableFilePath(), kept);
  Run();
  EXPECT_EQ(ReadFile(TableFilePath()), ExpectedFile("Sinustabelle", Ascending()));
  // Windows has no permission bits: the attributes its table file keeps are
  // tested with it (windows/TableFileTest.cpp).
#ifndef _WIN32
  EXPECT_EQ(std::filesystem::status(TableFilePath()).permissions(), kept);
#endif
}

// The message takes the last part of the path it was given, not a fixed name.
TEST_F(RequestTest, CompletionMessageNamesTheFileWritten) {
  RunTableRequest(view, entries, dir / "wave.inc", evaluator);
  EXPECT_THAT(view.calls, ElementsAre("BlankField", "RedrawTable",
                                      "ShowMessage: \"wave.inc\" wurde erstellt."));
  EXPECT_EQ(ReadFile(dir / "wave.inc"), ExpectedFile("Sinustabelle", Ascending()));
}

TEST_F(RequestTest, FaultAtSampleKKeepsTheOldFileAndTheLaterEntries) {
  struct Row {
    const char* name;
    int k;
    std::function<FakeValue()> result;
    const char* message;
  };
  // Builds a function that gives a result with the fault's flag raised. The last two rows raise no
  // flag: their values fail because Real6 cannot hold them, and both are reported as an overflow.
  const auto fault = [](mathfunc::Fault kind) { return [kind] { return FakeValue::Fault(kind); }; };
  const Row rows[] = {
      {"division by zero at sample 0", 0, fault(mathfunc::Fault::kDivByZero),
       "Fließkommadivision durch Null"},
      {"invalid at sample 37", 37, fault(mathfunc::Fault::kInvalid),
       "Fehler bei Fließkommaoperation"},
      {"overflow at sample 255", 255, fault(mathfunc::Fault::kOverflow),
       "Überlauf bei Fließkommaoperation"},
      {"too large for Real6 at sample 100", 100, [] { return std::ldexp(1.0L, 127); },
       "Überlauf bei Fließkommaoperation"},
      {"NaN without a flag at sample 16", 16,
       [] { return std::numeric_limits<long double>::quiet_NaN(); },
       "Überlauf bei Fließkommaoperation"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    evaluator = FakeEvaluator{};
    // Samples other than the chosen one return their own number, so the entries written before the
    // fault are 0, 1, 2 and so on.
    evaluator.result = [&row](int k) {
      return k == row.k ? row.result() : FakeValue(static_cast<long double>(k));
    };
    view = FakeView{};
    entries = OldEntries();
    WriteFile(TableFilePath(), kOldFile);
    EXPECT_THAT([this] { Run(); }, ThrowsMessage<FloatError>(StrEq(row.message)));
    // The exception goes to the caller; the request itself neither redraws nor shows a message.
    EXPECT_THAT(view.calls, ElementsAre("BlankField"));
    EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);
    EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
    // Sample `k` is evaluated and none after it: a fault at sample 37 means 38 evaluations.
    EXPECT_EQ(evaluator.xs.size(), static_cast<std::size_t>(row.k + 1));
    for (int k = 0; k < 256; ++k) {
      // Entries are stored as the samples are computed and are not taken back. After a fault at
      // sample 37, entries 0 to 36 are new and 37 to 255 old, while the file stays old as a whole.
      ASSERT_EQ(entries[k], k < row.k ? Ascending()[k] : OldEntries()[k]) << "entry " << k;
    }
  }
}

TEST_F(RequestTest, ReadOnlyFileIsRefusedBeforeAnySample) {
  using std::filesystem::perms;
  WriteFile(TableFilePath(), kOldFile);
  std::filesystem::permissions(TableFilePath(),
                               perms::owner_read | perms::group_read | perms::others_read);
  EXPECT_THAT([this] { Run(); }, IoFailureWith(5, "Dateizugriff verweigert"));
  // The file is opened before the first sample, so a refusal costs no evaluation and changes no
  // entry.
  EXPECT_TRUE(evaluator.xs.empty());
  EXPECT_EQ(entries, OldEntries());
  EXPECT_THAT(view.calls, ElementsAre("BlankField"));
  EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);
  EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
  // Windows removes no read-only file with the folder.
  std::filesystem::permissions(TableFilePath(), perms::owner_write,
                               std::filesystem::perm_options::add);
}

TEST_F(RequestTest, MissingFolder) {
  // The folder is not created for the request; the failure comes before the first sample.
  EXPECT_THAT([this] { RunTableRequest(view, entries, dir / "gone" / kTableFileName, evaluator); },
              IoFailureWith(3, "Ungültiger Dateiname"));
  EXPECT_TRUE(evaluator.xs.empty());
}

TEST_F(RequestTest, FileLockedByAnotherProcess) {
  WriteFile(TableFilePath(), kOldFile);
  {
    // The block limits how long the other writer exists; the checks after it need only what the
    // refused request left.
    const OtherWriter writer(TableFilePath());
    // Without the lock the request would succeed, and the expected failure would say nothing about
    // locking.
    ASSERT_TRUE(writer.Holds());
    EXPECT_THAT([this] { Run(); }, IoFailureWith(32, "I/O-Fehler 32"));
  }
  EXPECT_TRUE(evaluator.xs.empty());
  EXPECT_EQ(entries, OldEntries());
  EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);
  EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
}

// While a request writes, another process can read the old file, but a second
// request meets the lock.
TEST_F(RequestTest, SecondRequestMeetsTheLock) {
  WriteFile(TableFilePath(), kOldFile);
  // Not a result that the second request can give, so it would show that the hook at sample 20 did
  // not run.
  int second_request_code = -1;
  evaluator.result = [&](int k) {
    // In the middle of the first request: the old file is locked and still in place, and the new
    // one is unfinished.
    if (k == 20) {
      second_request_code = RunAsOtherProgram([this] {
        // The result 1 means that the old file could not be read as it was, 0 that the second
        // request went through; only the code 32 is right.
        if (ReadFile(TableFilePath()) != kOldFile) return 1;
        try {
          FakeView other_view;
          FakeEvaluator other_evaluator;
          Table other_table{};
          RunTableRequest(other_view, other_table, TableFilePath(), other_evaluator);
        } catch (const IoFailure& failure) {
          return failure.Code();
        }
        return 0;
      });
    }
    return static_cast<long double>(k);
  };
  Run();
  EXPECT_EQ(second_request_code, 32);
  EXPECT_EQ(ReadFile(TableFilePath()), ExpectedFile("Sinustabelle", Ascending()));
}

}  // namespace
}  // namespace table::testing
