// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "formats/Utf8.h"

namespace formats {
namespace {

// Checks the conversions between UTF-8 and UTF-16 and the column count against tables of literal
// bytes and code units. Ill-formed input is expected to yield U+FFFD in place of the bad part
// while the text around it survives. The encoding test also decodes its expected bytes again,
// which ties the two directions together.
TEST(Utf8Test, EachIllFormedSequenceBecomesOneReplacement) {
  struct Row {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // A truncated but so far valid prefix gives one replacement: E2 82 before "A" becomes a single
  // U+FFFD. E0 80 AF gives three, because 80 cannot follow E0, so no longer prefix exists. The "A"
  // stands in its own literal since a hex escape would otherwise absorb it as a digit.
  const Row rows[] = {
      {"ASCII", "Sin(X) + 1", u"Sin(X) + 1"},
      {"two bytes", "S\xC3\xA4ge", u"S\u00E4ge"},
      {"three bytes", "\xE2\x82\xAC 5", u"\u20AC 5"},
      {"four bytes", "\xF0\x9F\x8E\xB5!", u"\U0001F3B5!"},
      {"largest and smallest of each length", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xF4\x8F\xBF\xBF",
       u"\u0080\u07FF\u0800\U0010FFFF"},
      {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
      {"overlong two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"bytes that start nothing", "\xF5\xFE\xFF", u"\uFFFD\uFFFD\uFFFD"},
      {"cut short before ASCII",
       "\xE2\x82"
       "A",
       u"\uFFFDA"},
      {"cut short at the end", "x\xF0\x9F\x8E", u"x\uFFFD"},
      {"cut short before a new lead", "\xE2\xC3\xA4", u"\uFFFD\u00E4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Utf16FromUtf8(row.utf8), row.utf16);
  }
}

TEST(Utf8Test, Utf16BecomesUtf8ThatReadsBackTheSame) {
  struct Row {
    const char* name;
    std::u16string utf16;
    std::string utf8;
    // Differs from utf16 where a lone surrogate was replaced, as that loss cannot be undone.
    std::u16string read_back;
  };
  // A high surrogate counts only with a low one right after it: in D83D D83C DFB5 the first is
  // replaced, and the other two form U+1F3B5.
  const Row rows[] = {
      {"ASCII", u"Sin(X) + 1", "Sin(X) + 1", u"Sin(X) + 1"},
      {"largest and smallest of each length", u"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF",
       "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       u"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
      {"Windows-1252 letters", u"S\u00E4ge \u20AC", "S\xC3\xA4ge \xE2\x82\xAC",
       u"S\u00E4ge \u20AC"},
      {"lone high surrogate at the end", u"a\xD83D", "a\xEF\xBF\xBD", u"a\uFFFD"},
      {"lone low surrogate", u"\xDFB5z", "\xEF\xBF\xBDz", u"\uFFFDz"},
      {"high surrogate before a pair", u"\xD83D\xD83C\xDFB5", "\xEF\xBF\xBD\xF0\x9F\x8E\xB5",
       u"\uFFFD\U0001F3B5"},
      {"pair in the wrong order", u"\xDFB5\xD83C", "\xEF\xBF\xBD\xEF\xBF\xBD", u"\uFFFD\uFFFD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Utf8FromUtf16(row.utf16), row.utf8);
    EXPECT_EQ(Utf16FromUtf8(row.utf8), row.read_back);
  }
}

// A terminal shows a character in one column, however many bytes it takes.
TEST(Utf8Test, ColumnsCountCharactersNotBytes) {
  struct Row {
    const char* name;
    std::string utf8;
    std::size_t columns;
  };
  // The letters example has 22 bytes but 20 columns, as two of its characters take two bytes each.
  const Row rows[] = {
      {"empty", "", 0},
      {"ASCII", "Exit status:", 12},
      {"two-byte letters", "Flie\xC3\x9Fkommadivision \xC3\xBC", 20},
      {"three bytes", "\xE2\x82\xAC 5", 3},
      {"four bytes", "\xF0\x9F\x8E\xB5!", 2},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Utf8Columns(row.utf8), row.columns) << row.name;
  }
}

}  // namespace
}  // namespace formats
