// SPDX-License-Identifier: MIT
// The formula reaches the evaluator in the system's ANSI code page, as the
// title reaches the file. Under the default locale of Wine that is 1252, the
// code page of other systems too, so ctest runs this test again under a
// locale with another one (table/tests/CMakeLists.txt).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "table/FormulaSource.h"

namespace table {
namespace {

struct Row {
  unsigned code_page;
  std::u16string formula;
  std::string bytes;
};

const Row kRows[] = {
    {1252, u"\u00C4 + \u041F", "\xC4 + ?"},
    {1251, u"\u00C4 + \u041F", "? + \xCF"},
};

TEST(FormulaCodePageTest, FormulaTakesTheSystemsCodePage) {
  const unsigned code_page = GetACP();
  if (const char* expected = std::getenv("MORVANE_CODE_PAGE")) {
    ASSERT_EQ(code_page, std::stoul(expected)) << "the locale did not set the code page";
  }
  bool tried = false;
  for (const Row& row : kRows) {
    if (row.code_page != code_page) continue;
    const FormulaText text = MakeFormulaText(row.formula);
    EXPECT_EQ(std::string(text.begin() + 1, text.begin() + 1 + text[0]), row.bytes);
    tried = true;
  }
  if (!tried) GTEST_SKIP() << "no row for code page " << code_page;
}

}  // namespace
}  // namespace table
