// SPDX-License-Identifier: MIT
// Texts filled in and numbers written as the run's language has them.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Texts.h"
#include "catalogue/Wrap.h"

namespace catalogue {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Each test in the language it names, and the code's own texts after it.
class TextsTest : public ::testing::Test {
 protected:
  void TearDown() override { LoadCatalogue(MORVANE_BUILD_CATALOGUES "/none", {}); }
};

TEST_F(TextsTest, FormatPutsArgumentsWhereTheTextSays) {
  EXPECT_EQ(Format("{1} before {0}", "a", "b"), "b before a");
  EXPECT_EQ(Format("{0}{0} and 100%", "x"), "xx and 100%");
  EXPECT_EQ(Format("{0}", "{1}"), "{1}");
  EXPECT_EQ(Format("{0} of {1}", 3, std::uint64_t{18446744073709551615u}),
            "3 of 18446744073709551615");
  EXPECT_THROW(static_cast<void>(Format("{2}", "a", "b")), fmt::format_error);
}

TEST_F(TextsTest, NumbersInEachLanguage) {
  struct Row {
    double value;
    int decimals;  // -1: Decimal
    const char* german;
    const char* english;
  };
  const Row rows[] = {
      {-3.25, 1, "−3,2", "−3.2"},  // ties to even, as the double is exact
      {-0.004, 2, "−0,00", "−0.00"},
      {1234.5678, 2, "1234,57", "1234.57"},
      {-kInfinity, 2, "−∞", "−∞"},
      {kInfinity, 0, "∞", "∞"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "–", "–"},
      {50e6, -1, "50000000", "50000000"},
      {12.5, -1, "12,5", "12.5"},
      {1e20, -1, "100000000000000000000", "100000000000000000000"},
      {0.000001, -1, "0,000001", "0.000001"},
  };
  for (const char* language : {"de", "en"}) {
    ASSERT_EQ(LoadCatalogue(MORVANE_BUILD_CATALOGUES, {language}), language);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.value);
      const std::string expected = language == std::string("de") ? row.german : row.english;
      EXPECT_EQ(row.decimals < 0 ? Decimal(row.value) : RoundedDecimal(row.value, row.decimals),
                expected);
    }
  }
}

TEST_F(TextsTest, ListsAndQuotes) {
  ASSERT_EQ(LoadCatalogue(MORVANE_BUILD_CATALOGUES, {"de"}), "de");
  EXPECT_EQ(Listed({"asm", "c", "bin"}), "asm, c oder bin");
  EXPECT_EQ(Listed({"text"}), "text");
  ASSERT_EQ(LoadCatalogue(MORVANE_BUILD_CATALOGUES, {"en"}), "en");
  EXPECT_EQ(Listed({"text", "json"}), "text or json");
  EXPECT_EQ(Quoted("a b"), "'a b'");
}

// Lines of at most 79 columns counted in characters, continued at the
// text's column; a head that reaches it stands on a line of its own.
TEST(WrapTest, LinesOfAtMost79Columns) {
  std::string umlauts;  // 39 characters, 78 bytes
  for (int i = 0; i < 39; ++i) umlauts += "\u00e4";
  const std::string full = std::string(39, 'a') + " " + umlauts;
  const struct {
    const char* name;
    std::string head;
    std::size_t column;
    std::string text;
    std::string wrapped;
  } rows[] = {
      {"short", "  --help", 13, "show this help", "  --help     show this help\n"},
      {"head as long as the column", "  --version", 11, "a b", "  --version\n           a b\n"},
      {"umlauts count one column each", "", 0, full + " b", full + "\nb\n"},
      {"a word longer than a line", "", 4, std::string(90, 'x') + " y",
       "    " + std::string(90, 'x') + "\n    y\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Wrapped(row.head, row.column, row.text), row.wrapped);
  }
}

}  // namespace
}  // namespace catalogue
