// SPDX-License-Identifier: MIT
// Which language a run speaks, and which catalogue it reads.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/Languages.h"
#include "testsupport/Files.h"

namespace catalogue {
namespace {

// Checks the choice of language against made-up environments, then the loading against the built
// catalogues and against shortened copies of the German one. The loaded catalogue is shared by the
// whole process, so both tests that load one end with a load from a folder that has none, which
// leaves the code's own texts to whatever test runs next.
TEST(CatalogueTest, LanguagesWantedAsGettextReadsTheEnvironment) {
  struct Row {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<std::string> wanted;
  };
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
    // A variable missing from the row reads as "", just as LanguagesOfThisRun reports an unset
    // one.
    EXPECT_EQ(LanguagesWanted([&row](const char* name) {
                const auto entry = row.environment.find(name);
                return entry == row.environment.end() ? std::string() : entry->second;
              }),
              row.wanted);
  }
}

TEST(CatalogueTest, CatalogueOfTheFirstLanguageThatHasOne) {
  struct Row {
    const char* name;
    std::vector<std::string> wanted;
    std::string loaded;
    std::string said;  // what "{0} needs a value" becomes
  };
  // "en_US" has no catalogue of its own, so that row passes only if the search goes on to "en".
  // The rows for German without asking rest on the default language that LoadCatalogue tries last.
  const Row rows[] = {
      {"none asked for: German", {}, "de", "{0} braucht einen Wert"},
      {"English", {"en_US", "en"}, "en", "{0} needs a value"},
      {"German before English", {"de", "en"}, "de", "{0} braucht einen Wert"},
      {"none with a catalogue: German", {"fr_FR", "fr"}, "de", "{0} braucht einen Wert"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LoadCatalogue(MORVANE_BUILD_CATALOGUES, row.wanted), row.loaded);
    EXPECT_EQ(LoadedLanguage(), row.loaded);
    EXPECT_EQ(_("{0} needs a value"), row.said);
  }
  // A folder without catalogues leaves the texts as the code writes them.
  EXPECT_EQ(LoadCatalogue(MORVANE_BUILD_CATALOGUES "/none", {}), "");
  // The last row left German loaded, so this also shows that a failed load drops the catalogue
  // before it.
  EXPECT_EQ(_("{0} needs a value"), "{0} needs a value");
}

// A catalogue cut short, as a broken download leaves it, is passed over
// rather than read as garbled texts.
TEST(CatalogueTest, BrokenCatalogueIsPassedOver) {
  const std::string whole = testsupport::ReadFile(std::filesystem::path(MORVANE_BUILD_CATALOGUES) /
                                                  "de/LC_MESSAGES/morvane-table.mo");
  // Guards the cuts below: with a missing or tiny file they would not be real cuts, and the test
  // would prove little.
  ASSERT_GT(whole.size(), 1000u);
  const testsupport::TempDir dir;
  // Size 0 lacks even the magic number. Size 19 is one byte short of the word at 16 to 19, which
  // gives the place of the translations' table. Half the file has a whole header, but its tables
  // or strings run past the end.
  for (const std::size_t size : {std::size_t{0}, std::size_t{19}, whole.size() / 2}) {
    SCOPED_TRACE(size);
    std::filesystem::create_directories(dir.path() / "de/LC_MESSAGES");
    testsupport::WriteFile(dir.path() / "de/LC_MESSAGES/morvane-table.mo", whole.substr(0, size));
    // German is both asked for and the default, so the cut file is tried twice and must be refused
    // both times.
    EXPECT_EQ(LoadCatalogue(dir.path(), {"de"}), "");
    EXPECT_EQ(_("{0} needs a value"), "{0} needs a value");
  }
  // The whole file at the same path loads, so the refusals above come from the cuts and not from a
  // wrong folder.
  testsupport::WriteFile(dir.path() / "de/LC_MESSAGES/morvane-table.mo", whole);
  EXPECT_EQ(LoadCatalogue(dir.path(), {"de"}), "de");
  LoadCatalogue(dir.path() / "none", {});
}

}  // namespace
}  // namespace catalogue
