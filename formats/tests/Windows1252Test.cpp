// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "formats/Windows1252.h"

namespace formats {
namespace {

// Checks that ToWindows1252 gives one byte for each character, with "?" for one the code page
// lacks.
TEST(Windows1252Test, OneBytePerCharacter) {
  struct Row {
    const char* name;
    std::u16string text;
    std::string bytes;
  };
  // A0 to FF keep their values, while the euro sign moves to 80; a surrogate pair gives one "?",
  // not two.
  const Row rows[] = {
      {"umlaut", u"Hä", "H\xE4"},
      {"latin-1 range", u"\u00A0\u00FF", "\xA0\xFF"},
      {"euro and Y diaeresis", u"\u20AC\u0178", "\x80\x9F"},
      {"control range is not in the code page", u"\u0081", "?"},
      {"ideograph", u"a\u4E2D", "a?"},
      {"surrogate pair is one character", u"\U0001F600b", "?b"},
      {"lone surrogate", u"\xD800z", "?z"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ToWindows1252(row.text), row.bytes);
  }
}

}  // namespace
}  // namespace formats
