// SPDX-License-Identifier: MIT
// The window's texts in the system's ANSI code page. Which one that is,
// Windows sets before the program starts; ctest runs this test again under
// Unix locales for which Wine sets another one, and names the code page it
// expects in MORVANE_CODE_PAGE (formats/tests/CMakeLists.txt).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "formats/AnsiCodePage.h"
#include "formats/Formats.h"

namespace formats {
namespace {

struct Row {
  unsigned codePage;  // 0: the same bytes in every code page
  const char* name;
  std::u16string text;
  std::string bytes;
};

const Row kRows[] = {
    {0, "ASCII", u"Sinus 1 + X", "Sinus 1 + X"},
    {0, "control characters", u"a\tb\x7F", "a\tb\x7F"},
    {1252, "German", u"S\u00E4gezahn \u00DF \u20AC", "S\xE4gezahn \xDF \x80"},
    {1252, "Cyrillic lacking", u"\u0416a", "?a"},
    {1252, "no best fit for l with stroke", u"\u0142", "?"},
    {1252, "surrogate pair", u"\U0001F600b", "?b"},
    {1251, "Cyrillic", u"\u041F\u0438\u043B\u0430", "\xCF\xE8\xEB\xE0"},
    {1251, "umlaut lacking", u"\u00E4", "?"},
    {1250, "Polish", u"Pi\u0142a \u00E4",
     "Pi\xB3"
     "a \xE4"},
    {932, "Japanese, two bytes each", u"\u65E5\u672C", "\x93\xFA\x96\x7B"},
    {932, "umlaut lacking", u"\u00E4", "?"},
};

TEST(AnsiCodePageTest, TextsAndTheAsmTitleTakeTheSystemsCodePage) {
  const unsigned codePage = GetACP();
  if (const char* expected = std::getenv("MORVANE_CODE_PAGE")) {
    ASSERT_EQ(codePage, std::stoul(expected)) << "the locale did not set the code page";
  }
  for (const Row& row : kRows) {
    if (row.codePage != 0 && row.codePage != codePage) continue;
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ToAnsiCodePage(row.text), row.bytes);
    // The title's control characters become "?", so that it stays one line.
    std::string title = row.bytes;
    std::replace_if(
        title.begin(), title.end(), [](char c) { return c == '\t' || c == '\x7F'; }, '?');
    EXPECT_EQ(MakeAsmFormat()->Head(row.text, TableShape{}), "; " + title + "\r\n");
  }
}

}  // namespace
}  // namespace formats
