// SPDX-License-Identifier: MIT
// --help and the manual page, both made from the option table, say the same
// things: every option with its value forms, every exit status with its
// meaning, and the rules. Both are read as they are shown, so an option that
// the table gains is checked here without a line of this test changing.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ExitStatus.h"
#include "FormulaInput.h"
#include "OptionTable.h"
#include "Options.h"
#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"

namespace cli {
namespace {

// Option name -> its value forms: a placeholder ("FILE") or the words that
// may stand there ("asm", "c"); empty for an option without a value.
using OptionForms = std::map<std::string, std::set<std::string>>;

std::string Collapsed(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void AddForms(OptionForms& forms, std::string_view tag) {
  const std::size_t blank = tag.find(' ');
  std::set<std::string>& values = forms[std::string(tag.substr(0, blank))];
  if (blank == std::string_view::npos) return;
  std::string_view rest = tag.substr(blank + 1);
  while (!rest.empty()) {
    const std::size_t bar = rest.find('|');
    values.insert(std::string(rest.substr(0, bar)));
    rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
  }
}

// "  --format FORMAT   text": the tag is what comes before the wide gap. The
// words that may stand for the value follow, indented by four: "    asm   text".
OptionForms HelpOptions(const std::string& help) {
  OptionForms forms;
  std::string option;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("  --")) {
      const std::size_t gap = line.find("  ", 2);
      const std::string tag =
          line.substr(2, gap == std::string::npos ? std::string::npos : gap - 2);
      option = tag.substr(0, tag.find(' '));
      AddForms(forms, tag);
    } else if (!option.empty() && line.size() > 4 && line.starts_with("    ") && line[4] != ' ') {
      forms[option].insert(line.substr(4, line.find(' ', 4) - 4));
    } else if (line.empty()) {
      option.clear();
    }
  }
  return forms;
}

// The troff source's tag lines after .TP in OPTIONS: ".BI \-\-formula " F"",
// ".BR \-\-format " " asm | c": arguments of .B are joined by blanks, those of
// the font-alternating macros run together. Tags indented under an option
// (.RS … .RE) are the words that may stand for its value.
OptionForms ManualOptions(const std::string& source) {
  OptionForms forms;
  std::istringstream lines(source);
  bool in_options = false, after_tp = false, indented = false;
  std::string option;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".SH")) in_options = line == ".SH OPTIONS";
    if (!in_options) continue;
    if (line == ".RS" || line == ".RE") {
      indented = line == ".RS";
      continue;
    }
    if (line == ".TP") {
      after_tp = true;
      continue;
    }
    if (!after_tp) continue;
    after_tp = false;
    const std::size_t blank = line.find(' ');
    const std::string macro = line.substr(0, blank);
    std::vector<std::string> args;
    std::string arg;
    bool quoted = false, any = false;
    for (std::size_t i = blank + 1; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '"') {
        quoted = !quoted;
        any = true;
      } else if (c == ' ' && !quoted) {
        if (any || !arg.empty()) args.push_back(arg);
        arg.clear();
        any = false;
      } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
        arg += '-';
        ++i;
      } else {
        arg += c;
      }
    }
    if (any || !arg.empty()) args.push_back(arg);
    std::string tag;
    for (const std::string& a : args) tag += (macro == ".B" && !tag.empty() ? " " : "") + a;
    if (indented) {
      forms[option].insert(tag);
    } else {
      option = tag.substr(0, tag.find(' '));
      AddForms(forms, tag);
    }
  }
  return forms;
}

// Section `name` of the page as man shows it, on one line per paragraph.
std::vector<std::string> RenderedParagraphs(const std::string& rendered, std::string_view name) {
  std::vector<std::string> paragraphs;
  std::istringstream lines(rendered);
  bool inside = false;
  std::string paragraph;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != ' ') {
      inside = line == name;
      continue;
    }
    if (!inside) continue;
    if (Collapsed(line).empty()) {
      if (!paragraph.empty()) paragraphs.push_back(Collapsed(paragraph));
      paragraph.clear();
    } else {
      paragraph += " " + line;
    }
  }
  if (!paragraph.empty()) paragraphs.push_back(Collapsed(paragraph));
  return paragraphs;
}

class ManualPageTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/usr/bin/man")) GTEST_SKIP() << "man-db is not installed";
    // Made in packaging/, which a build without the window leaves out.
    if (!std::filesystem::exists(MORVANE_TABLE_MANUAL)) GTEST_SKIP() << "no manual page built";
    source_ = testsupport::ReadFile(MORVANE_TABLE_MANUAL);
    const testsupport::ProgramRun run =
        testsupport::RunProgram({"/usr/bin/env", "MANWIDTH=1000", "/usr/bin/man", "--nj", "--nh",
                                 "-E", "UTF-8", "-l", MORVANE_TABLE_MANUAL},
                                std::filesystem::current_path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    rendered_ = run.out;
  }

  std::string source_;
  std::string rendered_;
};

TEST_F(ManualPageTest, SameOptionsAndValueForms) {
  const OptionForms help = HelpOptions(HelpText());
  ASSERT_TRUE(help.contains("--formula"));
  EXPECT_EQ(ManualOptions(source_), help);
  OptionForms table;
  for (const OptionRow& row : OptionRows()) {
    AddForms(table,
             std::string(row.name) + (row.value.empty() ? "" : " ") + std::string(row.value));
  }
  for (const formats::FormatEntry& entry : formats::Formats())
    table["--format"].insert(std::string(entry.name));
  table["--format"].insert("FORMAT");
  EXPECT_EQ(help, table);
}

TEST_F(ManualPageTest, SameExitStatusesAndMeanings) {
  std::map<std::string, std::string> manual;
  for (const std::string& paragraph : RenderedParagraphs(rendered_, "EXIT STATUS")) {
    const std::size_t blank = paragraph.find(' ');
    const std::string status = paragraph.substr(0, blank);
    if (status.find_first_not_of("0123456789") == std::string::npos) {
      manual[status] = paragraph.substr(blank + 1);
    }
  }
  std::map<std::string, std::string> table;
  for (const ExitStatus status : kExitStatuses) {
    table[std::to_string(Code(status))] = Meaning(status) + ".";
  }
  EXPECT_EQ(manual, table);
  // --help lists them from the table, word for word.
  EXPECT_NE(Collapsed(HelpText()).find(Collapsed(ExitStatusHelp())), std::string::npos);
}

TEST_F(ManualPageTest, BothStateTheRules) {
  const std::string rules[] = {
      "A UTF-8 byte-order mark at its start is dropped",
      "line ends and blanks at its end on standard input and in an argument that ends in a line "
      "end",
      "an exponent: 1000, 12.5, .5, 50e6",
      "reading stops after " + std::to_string(kMaxFormulaInputBytes) + " bytes",
      "at most " + std::to_string(kMaxFormulaCharacters) + " characters",
      "CR LF line ends",
      "--option=value",
      "--output /dev/null writes no table",
      "shows its progress on standard error while that is a terminal",
  };
  const std::string help = Collapsed(HelpText());
  const std::string manual = Collapsed(rendered_);
  for (const std::string& rule : rules) {
    EXPECT_NE(help.find(rule), std::string::npos) << "--help lacks: " << rule;
    EXPECT_NE(manual.find(rule), std::string::npos) << "the manual page lacks: " << rule;
  }
}

}  // namespace
}  // namespace cli
