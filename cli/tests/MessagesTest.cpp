// SPDX-License-Identifier: MIT
// Which language a run speaks, and the texts filled in.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Messages.h"

namespace cli {
namespace {

// LanguagesWanted gets its variables through a callback, so each row supplies a whole environment
// from a map and the process's own variables play no part.
TEST(MessagesTest, LanguagesWantedAsGettextReadsTheEnvironment) {
  struct Row {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<std::string> wanted;
  };
  // The codeset and the modifier are cut off, and a territory adds its bare language after it:
  // en_US.UTF-8 gives en_US, then en. An empty item in LANGUAGE is skipped, so de_CH:en::fr gives
  // four names. LANGUAGE counts only beside a locale, as the last row shows.
  const Row rows[] = {
      {"nothing set", {}, {}},
      {"LANG", {{"LANG", "en_US.UTF-8"}}, {"en_US", "en"}},
      {"modifier", {{"LANG", "de_DE@euro"}}, {"de_DE", "de"}},
      {"language alone", {{"LANG", "en"}}, {"en"}},
      {"LC_MESSAGES before LANG",
       {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}},
       {"en_GB", "en"}},
      {"LC_ALL before both",
       {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}, {"LC_ALL", "de_AT.UTF-8"}},
       {"de_AT", "de"}},
      {"C", {{"LANG", "C"}}, {}},
      {"C.UTF-8", {{"LANG", "C.UTF-8"}}, {}},
      {"POSIX", {{"LC_ALL", "POSIX"}, {"LANG", "en_US.UTF-8"}}, {}},
      {"empty is unset", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, {"en_US", "en"}},
      {"LANGUAGE's list",
       {{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "de_CH:en::fr"}},
       {"de_CH", "de", "en", "fr"}},
      {"LANGUAGE without a locale", {{"LANGUAGE", "en"}}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LanguagesWanted([&row](const char* name) {
                const auto entry = row.environment.find(name);
                // A variable missing from the map comes back as an empty string, so
                // LanguagesWanted cannot tell unset from empty.
                return entry == row.environment.end() ? std::string() : entry->second;
              }),
              row.wanted);
  }
}

// LoadCatalogue changes which texts _() returns from then on, so each row loads first and
// translates afterwards.
TEST(MessagesTest, CatalogueOfTheFirstLanguageThatHasOne) {
  struct Row {
    const char* name;
    std::vector<std::string> wanted;
    std::string loaded;
    std::string said;  // what "%1 needs a value" becomes
  };
  const Row rows[] = {
      {"none asked for: German", {}, "de", "%1 braucht einen Wert"},
      {"English", {"en_US", "en"}, "en", "%1 needs a value"},
      {"German before English", {"de", "en"}, "de", "%1 braucht einen Wert"},
      {"none with a catalogue: German", {"fr_FR", "fr"}, "de", "%1 braucht einen Wert"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The result names the catalogue taken, not the language asked for: fr_FR and fr have none
    // here, so de comes back.
    EXPECT_EQ(LoadCatalogue(MORVANE_BUILD_CATALOGUES, row.wanted), row.loaded);
    EXPECT_EQ(_("%1 needs a value"), row.said);
  }
  // A folder without catalogues leaves the texts as the code writes them.
  EXPECT_EQ(LoadCatalogue(MORVANE_BUILD_CATALOGUES "/none", {}), "");
  LoadCatalogue(MORVANE_BUILD_CATALOGUES "/none", {});
}

// A placeholder picks its argument by number, whatever its place in the text, and may occur more
// than once.
TEST(MessagesTest, FillPutsArgumentsWhereTheTextSays) {
  EXPECT_EQ(Fill("%2 before %1", {"a", "b"}), "b before a");
  // A percent sign without a number after it is plain text.
  EXPECT_EQ(Fill("%1%1 and 100%", {"x"}), "xx and 100%");
  EXPECT_EQ(Fill("%3 stays without a third", {"a", "b"}), "%3 stays without a third");
  // An argument that itself looks like a placeholder comes out unchanged.
  EXPECT_EQ(Fill("%1", {"%2"}), "%2");
}

}  // namespace
}  // namespace cli
