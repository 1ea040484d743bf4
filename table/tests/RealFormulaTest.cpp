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

const std::string kOldFile = "; old table\r\n.db $01\r\n";

class RealFormulaTest : public RequestTest {
 protected:
  void RunReal() { RunTableRequest(view, tabelle, TableFilePath()); }
};

TEST_F(RealFormulaTest, PresetFormulaGivesTheSineTable) {
  RunReal();
  const std::string file = ReadFile(TableFilePath());
  ASSERT_EQ(file.size(), 1360u);
  EXPECT_EQ(file.substr(0, 16), "; Sinustabelle\r\n");
  EXPECT_EQ(file.substr(16, 84),
            ".db $80, $83, $86, $89, $8C, $90, $93, $96, $99, $9C, $9F, $A2, $A5, $A8, $AB, "
            "$AE\r\n");
  EXPECT_EQ(file.substr(1360 - 84),
            ".db $4F, $52, $55, $58, $5B, $5E, $61, $64, $67, $6A, $6D, $70, $74, $77, $7A, "
            "$7D\r\n");
  EXPECT_EQ(file, ExpectedFile("Sinustabelle", tabelle));
  EXPECT_EQ(tabelle[0], 128);
  EXPECT_EQ(tabelle[64], 255);
  EXPECT_EQ(tabelle[128], 128);
  EXPECT_EQ(tabelle[192], 1);
  EXPECT_EQ(tabelle[255], 125);
  EXPECT_EQ(*std::min_element(tabelle.begin(), tabelle.end()), 1);
}

TEST_F(RealFormulaTest, FaultsOfRealFormulas) {
  struct Row {
    const char* name;
    std::u16string formel;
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
    view = FakeView{};
    view.formel = row.formel;
    tabelle = OldEntries();
    WriteFile(TableFilePath(), kOldFile);
    EXPECT_THAT([this] { RunReal(); }, ThrowsMessage<FloatError>(StrEq(row.message)));
    for (int k = 0; k < 256; ++k) {
      if (k >= row.new_entries) {
        ASSERT_EQ(tabelle[k], OldEntries()[k]) << "entry " << k;
      } else {
        ASSERT_NE(tabelle[k], OldEntries()[k]) << "entry " << k;
      }
    }
    EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);
    EXPECT_THAT(NamesIn(dir), ElementsAre(kTableFileName));
  }
}

TEST_F(RealFormulaTest, RejectedFormulaLeavesTheFileUntouched) {
  view.formel = u"1 +";
  WriteFile(TableFilePath(), kOldFile);
  RunReal();
  EXPECT_THAT(view.calls,
              ElementsAre("BlankField", "ShowMessage: Fehler: Formelsyntax überprüfen!"));
  EXPECT_EQ(ReadFile(TableFilePath()), kOldFile);
  EXPECT_EQ(tabelle, OldEntries());
}

}  // namespace
}  // namespace table::testing
