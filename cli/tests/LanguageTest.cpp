// SPDX-License-Identifier: MIT
// One language a run, to the last label: under English no German word and
// no decimal comma in anything the tool prints or draws, under German the
// German words and commas. The German words are those of the German
// catalogue that no English text has, read from po/de.po.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Progress.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Wrap.h"
#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"

namespace cli {
namespace {

using testsupport::ProgramRun;
using testsupport::ReadFile;
using testsupport::TempDir;

// The words of `text`: runs of letters, umlauts and ß among them.
std::vector<std::string> Words(const std::string& text) {
  static const std::regex word("([A-Za-z]|\xC3[\x84\x96\x9C\xA4\xB6\xBC\x9F])+");
  std::vector<std::string> words;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator();
       ++it) {
    words.push_back(it->str());
  }
  return words;
}

// The words that German translations use and no English text does.
std::set<std::string> GermanWords() {
  std::ifstream po(MORVANE_GERMAN_CATALOGUE);
  std::set<std::string> german, english;
  std::set<std::string>* into = nullptr;
  for (std::string line; std::getline(po, line);) {
    if (line.starts_with("msgid ")) into = &english;
    if (line.starts_with("msgstr ")) into = &german;
    if (line.starts_with('#') || into == nullptr) continue;
    const std::size_t quote = line.find('"');
    if (quote == std::string::npos) continue;
    for (const std::string& word : Words(line.substr(quote))) into->insert(word);
  }
  std::set<std::string> only;
  for (const std::string& word : german) {
    if (!english.contains(word)) only.insert(word);
  }
  return only;
}

// What an SVG picture says: the character data of its text elements.
std::string TextsOf(const std::string& svg) {
  static const std::regex text("<text[^>]*>([^<]*)</text>");
  std::string said;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
       ++it) {
    said += (*it)[1].str() + "\n";
  }
  return said;
}

struct Said {
  std::string what;
  std::string text;
};

// Everything a run in `language` says: help, usage, errors, notes, reports
// in text and JSON, a design, a quarter, and the picture's words.
std::vector<Said> EverythingSaid(const char* language) {
  const TempDir dir;
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"/usr/bin/env", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=",
                               std::string("LANG=") + language, MORVANE_TABLE});
    return testsupport::RunProgram(args, dir.path());
  };
  std::vector<Said> said;
  said.push_back({"help", run({"--help"}).out});
  said.push_back({"usage", run({}).err});
  said.push_back({"usage error", run({"--formel", "X"}).err});
  said.push_back({"refused number", run({"--clock", "1e", "--accumulator", "8"}).err});
  said.push_back({"refused formula", run({"--formula", "Sin X", "--output", "-"}).err});
  said.push_back({"fault", run({"--formula", "1 / Floor(X - 3)", "--output", "-"}).err});
  said.push_back({"file", run({"--output", "missing/t.txt"}).err});
  said.push_back({"refused table", run({"--formula", "127 * Cos (X)", "--signed", "--samples", "8",
                                        "--output", "t.txt", "--quarter"})
                                       .err});
  const ProgramRun text = run({"--formula", "128 + 200 * Sin (X)", "--samples", "1024", "--output",
                               "t.txt", "--report", "text", "--plot", "p.svg", "--clock", "50e6",
                               "--accumulator", "32", "--frequency", "1e6", "--spurs", "5"});
  said.push_back({"limited values", text.err});
  said.push_back({"report", text.out});
  said.push_back({"picture", TextsOf(ReadFile(dir.path() / "p.svg"))});
  said.push_back(
      {"json", run({"--formula", "128 + 127 * Sin (X)", "--output", "t.txt", "--report", "json",
                    "--clock", "1000", "--accumulator", "12", "--step", "5", "--spurs", "3"})
                   .out});
  said.push_back({"design and quarter",
                  run({"--formula", "127 * Sin (X)", "--signed", "--output", "t.txt", "--clock",
                       "1e6", "--accumulator", "32", "--sfdr", "20", "--quarter", "--candidates"})
                      .out});
  return said;
}

// --help and the usage fit a terminal of 80 columns in every language,
// headings included.
void ExpectLinesFit(const std::vector<Said>& said) {
  for (const Said& text : said) {
    if (text.what != "help" && text.what != "usage") continue;
    std::size_t start = 0;
    for (std::size_t end; (end = text.text.find('\n', start)) != std::string::npos;
         start = end + 1) {
      const std::string line = text.text.substr(start, end - start);
      EXPECT_LE(catalogue::Columns(line), 79u) << text.what << ": " << line;
    }
  }
}

class LanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { catalogue::LoadCatalogue(MORVANE_BUILD_CATALOGUES "/none", {}); }
};

TEST_F(LanguageTest, EnglishRunSaysNoGermanWordAndWritesNoDecimalComma) {
  const std::set<std::string> german = GermanWords();
  ASSERT_TRUE(german.contains("Stützstellen") && german.contains("Takt")) << german.size();
  const std::regex comma("[0-9],[0-9]");
  const std::vector<Said> everything = EverythingSaid("en_US.UTF-8");
  ExpectLinesFit(everything);
  for (const Said& said : everything) {
    SCOPED_TRACE(said.what);
    EXPECT_FALSE(said.text.empty());
    for (const std::string& word : Words(said.text)) {
      EXPECT_FALSE(german.contains(word)) << word << " in\n" << said.text;
    }
    EXPECT_FALSE(std::regex_search(said.text, comma)) << said.text;
  }
}

TEST_F(LanguageTest, GermanRunSaysGermanWordsAndWritesDecimalCommas) {
  const std::set<std::string> german = GermanWords();
  const std::regex comma("[0-9],[0-9]");
  const std::vector<Said> everything = EverythingSaid("de_DE.UTF-8");
  ExpectLinesFit(everything);
  for (const Said& said : everything) {
    SCOPED_TRACE(said.what);
    bool any = false;
    for (const std::string& word : Words(said.text)) any = any || german.contains(word);
    if (said.what != "json") {
      EXPECT_TRUE(any) << said.text;
    } else {
      EXPECT_FALSE(any) << said.text;  // JSON has no language
    }
    if (said.what == "report" || said.what == "picture" || said.what == "design and quarter" ||
        said.what == "fault" || said.what == "limited values") {
      EXPECT_TRUE(std::regex_search(said.text, comma)) << said.text;
    }
  }
}

// The progress line names its work in the run's language.
TEST_F(LanguageTest, ProgressLine) {
  for (const auto& [language, line] :
       {std::pair{"en", "\rmorvane-table: designing the table: 50 %"},
        std::pair{"de", "\rmorvane-table: Tabelle wird entworfen: 50 %"}}) {
    ASSERT_EQ(catalogue::LoadCatalogue(MORVANE_BUILD_CATALOGUES, {language}), language);
    std::chrono::steady_clock::time_point now{};
    std::vector<std::string> written;
    {
      Progress progress(
          _("designing the table"), true, [&now] { return now; },
          [&written](std::string_view text) { written.emplace_back(text); });
      now += std::chrono::seconds(2);
      progress(0.5);
    }
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), line);
  }
}

}  // namespace
}  // namespace cli
