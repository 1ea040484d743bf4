// SPDX-License-Identifier: MIT
// Requests through the real formula evaluator.
#include <gmock/gmock.h>

#include <algorithm>

#include "RequestFakes.h"
#include "table/FloatError.h"

namespace table::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Differs from anything the requests below would write, so finding it again byte for byte shows
// that the file was not replaced.
const std::string kOldFile = "; old table\r\n.db $01\r\n";

// The whole file for the preset formula and title: the same bytes on every
// system and processor.
const std::string kPresetFile =
    "; Sinustabelle\r\n"
    ".db $80, $83, $86, $89, $8C, $90, $93, $96, $99, $9C, $9F, $A2, $A5, $A8, $AB, $AE\r\n"
    ".db $B1, $B3, $B6, $B9, $BC, $BF, $C1, $C4, $C7, $C9, $CC, $CE, $D1, $D3, $D5, $D8\r\n"
    ".db $DA, $DC, $DE, $E0, $E2, $E4, $E6, $E8, $EA, $EB, $ED, $EF, $F0, $F1, $F3, $F4\r\n"
    ".db $F5, $F6, $F8, $F9, $FA, $FA, $FB, $FC, $FD, $FD, $FE, $FE, $FE, $FF, $FF, $FF\r\n"
    ".db $FF, $FF, $FF, $FF, $FE, $FE, $FE, $FD, $FD, $FC, $FB, $FA, $FA, $F9, $F8, $F6\r\n"
    ".db $F5, $F4, $F3, $F1, $F0, $EF, $ED, $EB, $EA, $E8, $E6, $E4, $E2, $E0, $DE, $DC\r\n"
    ".db $DA, $D8, $D5, $D3, $D1, $CE, $CC, $C9, $C7, $C4, $C1, $BF, $BC, $B9, $B6, $B3\r\n"
    ".db $B1, $AE, $AB, $A8, $A5, $A2, $9F, $9C, $99, $96, $93, $90, $8C, $89, $86, $83\r\n"
    ".db $80, $7D, $7A, $77, $74, $70, $6D, $6A, $67, $64, $61, $5E, $5B, $58, $55, $52\r\n"
    ".db $4F, $4D, $4A, $47, $44, $41, $3F, $3C, $39, $37, $34, $32, $2F, $2D, $2B, $28\r\n"
    ".db $26, $24, $22, $20, $1E, $1C, $1A, $18, $16, $15, $13, $11, $10, $0F, $0D, $0C\r\n"
    ".db $0B, $0A, $08, $07, $06, $06, $05, $04, $03, $03, $02, $02, $02, $01, $01, $01\r\n"
    ".db $01, $01, $01, $01, $02, $02, $02, $03, $03, $04, $05, $06, $06, $07, $08, $0A\r\n"
    ".db $0B, $0C, $0D, $0F, $10, $11, $13, $15, $16, $18, $1A, $1C, $1E, $20, $22, $24\r\n"
    ".db $26, $28, $2B, $2D, $2F, $32, $34, $37, $39, $3C, $3F, $41, $44, $47, $4A, $4D\r\n"
    ".db $4F, $52, $55, $58, $5B, $5E, $61, $64, $67, $6A, $6D, $70, $74, $77, $7A, $7D\r\n";

class RealFormulaTest : public RequestTest {
 protected:
  // Passes no evaluator, unlike Run() of the base fixture, so the formula is really calculated.
  void RunReal() { RunTableRequest(view, entries, TableFilePath()); }
};

TEST_F(RealFormulaTest, PresetFormulaGivesTheSineTable) {
  RunReal();
  const std::string file = ReadFile(TableFilePath());
  // The title line has 2 + 12 + 2 = 16 bytes. A data line has 3 for .db, 4 for the first item, 15
  // * 5 for the others and 2 for CR LF, 84 in all; 16 + 16 * 84 = 1360.
  ASSERT_EQ(file.size(), 1360u);
  EXPECT_EQ(file, kPresetFile);
  EXPECT_EQ(file.substr(0, 16), "; Sinustabelle\r\n");
  EXPECT_EQ(file.substr(16, 84),
            ".db $80, $83, $86, $89, $8C, $90, $93, $96, $99, $9C, $9F, $A2, $A5, $A8, $AB, "
            "$AE\r\n");
  EXPECT_EQ(file.substr(1360 - 84),
            ".db $4F, $52, $55, $58, $5B, $5E, $61, $64, $67, $6A, $6D, $70, $74, $77, $7A, "
            "$7D\r\n");
  // Ties the file to the entries left in memory: both must hold the same table.
  EXPECT_EQ(file, ExpectedFile("Sinustabelle", entries));
  EXPECT_EQ(entries[0], 128);
  EXPECT_EQ(entries[64], 255);
  EXPECT_EQ(entries[128], 128);
  EXPECT_EQ(entries[192], 1);
  // Values are rounded, not cut off: 128 + 127 * Sin(X_255) is about 124.88 and gives 125.
  EXPECT_EQ(entries[255], 125);
  EXPECT_EQ(*std::min_element(entries.begin(), entries.end()), 1);
}

// A fault stops the request at its sample. Entries calculated before it stay in the table, later
// ones keep their old values, and the file is not replaced.
TEST_F(RealFormulaTest, FaultsOfRealFormulas) {
  struct Row {
    const char* name;
    std::u16string formula;
    // How many entries are new when the fault comes, which is also the index of the failing
    // sample. X_40 is about 0.98 and X_41 about 1.006, so Sqrt(1 - X) first fails at 41, after
    // entries 0 to 40.
    int new_entries;
    const char* message;
  };
  const Row rows[] = {
      {"Ln(X) at sample 0", u"Ln(X)", 0, "Fließkommadivision durch Null"},
      // X_41 is the first sample position above 1.
      {"Sqrt(1 - X) at sample 41", u"7 + 0 * Sqrt(1 - X)", 41, "Fehler bei Fließkommaoperation"},
      // e^98 fits a long double but not a Real6.
      {"Exp(4000 X) at sample 1", u"Exp(4000 * X)", 1, "Überlauf bei Fließkommaoperation"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs a fresh view, table and file, because the row before has left new entries
    // behind.
    view = FakeView{};
    view.formula = row.formula;
    entries = OldEntries();
    WriteFile(TableFilePath(), kOldFile);
    EXPECT_THAT([this] { RunReal(); }, ThrowsMessage<FloatError>(StrEq(row.message)));
    for (int k = 0; k < 256; ++k) {
      if (k >= row.new_entries) {
        ASSERT_EQ(entries[k], OldEntries()[k]) << "entry " << k;
      } else {
        // Works only while no new value equals the old 7k + 3 mod 256. The 7s of the Sqrt row
        // would first meet it at k = 220, well past entry 40.
        ASSERT_NE(entries[k], OldEntries()[k]) << "entry " << k;
      }
    }
    EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);
    // No temporary file may be left beside the table either.
    EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
  }
}

// A syntax error is reported through the view instead of thrown, so RunReal() returns normally. It
// is found before any entry is calculated: the table keeps its old entries and is not redrawn.
TEST_F(RealFormulaTest, RejectedFormulaLeavesTheFileUntouched) {
  view.formula = u"1 +";
  WriteFile(TableFilePath(), kOldFile);
  RunReal();
  EXPECT_THAT(view.calls,
              ElementsAre("BlankField", "ShowMessage: Fehler: Formelsyntax überprüfen!"));
  EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);
  EXPECT_EQ(entries, OldEntries());
}

}  // namespace
}  // namespace table::testing
