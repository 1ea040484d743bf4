// SPDX-License-Identifier: MIT
// Every morvane-table command that README.md, docs/avr.md and
// docs/targets.md show runs as written and succeeds; where the page shows
// what a command prints (a block that follows it), the command prints
// exactly that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"

namespace examples {
namespace {

using testsupport::ReadFile;
using testsupport::TempDir;

struct DocCommand {
  std::string page;
  std::string line;  // as the page writes it, continuation lines joined
  // The block shown after it that starts with one of the report's parts;
  // empty for none.
  std::string printed;
};

// A command line split as a shell splits these: blanks between words,
// double quotes around a word with blanks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// The commands of one page: lines that start with "morvane-table " in a
// fenced or an indented block, a trailing backslash joining the next line;
// a comment after "#" goes.
std::vector<DocCommand> CommandsOf(const std::string& page) {
  std::istringstream text(ReadFile(std::string(MORVANE_SOURCE_DIR) + "/" + page));
  std::vector<DocCommand> commands;
  std::string line;
  bool in_fence = false, after_command = false;
  std::string* printed = nullptr;
  while (std::getline(text, line)) {
    if (line.starts_with("```")) {
      in_fence = !in_fence;
      if (!in_fence) printed = nullptr;
      continue;
    }
    if (in_fence && printed != nullptr) {
      *printed += line + "\n";
      continue;
    }
    const std::size_t start = line.find_first_not_of(' ');
    const bool code = in_fence || (start != std::string::npos && start >= 4);
    if (code && line.compare(start == std::string::npos ? 0 : start, 14, "morvane-table ") == 0) {
      std::string command = line.substr(start);
      while (command.ends_with("\\") && std::getline(text, line)) {
        command.pop_back();
        const std::size_t words = line.find_first_not_of(' ');
        command += " " + (words == std::string::npos ? std::string() : line.substr(words));
      }
      command = command.substr(0, command.find(" #"));
      commands.push_back({page, command, ""});
      after_command = true;
      continue;
    }
    // The next fenced block after a command, when it is a part of the
    // report (what a synthesizer plays, a design, a quarter), is what the
    // command prints at its end.
    if (in_fence && after_command &&
        (line == "Synthesizer" || line == "Entwurf" || line == "Viertelwelle")) {
      printed = &commands.back().printed;
      *printed = line + "\n";
    }
    if (in_fence) after_command = false;
  }
  return commands;
}

std::vector<DocCommand> AllCommands() {
  std::vector<DocCommand> all;
  for (const char* page : {"README.md", "docs/avr.md", "docs/targets.md"}) {
    const std::vector<DocCommand> commands = CommandsOf(page);
    all.insert(all.end(), commands.begin(), commands.end());
  }
  return all;
}

TEST(DocCommandsTest, EveryCommandRunsAsWritten) {
  const std::vector<DocCommand> commands = AllCommands();
  // README's four, avr.md's two, targets.md's thirteen: a page's command that
  // the reading above missed would go untested.
  EXPECT_EQ(commands.size(), 19u);
  std::size_t shown = 0;
  for (const DocCommand& command : commands) {
    SCOPED_TRACE(command.page + ": " + command.line);
    std::vector<std::string> words = Words(command.line);
    ASSERT_EQ(words.front(), "morvane-table");
    words.front() = MORVANE_TABLE;
    const TempDir dir;
    const testsupport::ProgramRun run = testsupport::RunProgram(words, dir.path());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    if (!command.printed.empty()) {
      ++shown;
      EXPECT_TRUE(run.out.ends_with(command.printed)) << run.out;
    }
  }
  EXPECT_EQ(shown, 5u);
}

// The value of `key` in the JSON text after `from`, as written.
std::string JsonValue(const std::string& json, const std::string& key, std::size_t from = 0) {
  const std::string quoted = "\"" + key + "\": ";
  const std::size_t at = json.find(quoted, from);
  if (at == std::string::npos) return "(missing)";
  const std::size_t start = at + quoted.size();
  return json.substr(start, json.find_first_of(",}", start) - start);
}

// A figure as the page shows it: "92.41 dB".
std::string Decibels(const std::string& value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f dB", std::stod(value));
  return text;
}

// targets.md's table of what interpolation saves: each row is what its
// design command chooses with that row's target, with --quarter for a
// quarter, without --interpolate for a plain table.
TEST(DocCommandsTest, InterpolationTableIsWhatTheDesignChooses) {
  const std::string page = "docs/targets.md";
  std::string command;
  for (const DocCommand& candidate : CommandsOf(page)) {
    if (candidate.line.find("--interpolate auto") != std::string::npos) command = candidate.line;
  }
  ASSERT_NE(command, "");
  std::istringstream text(ReadFile(std::string(MORVANE_SOURCE_DIR) + "/" + page));
  std::string line;
  while (std::getline(text, line) && !line.starts_with("| target | storage |")) {
  }
  ASSERT_TRUE(text) << "no table of targets";
  std::getline(text, line);  // |---|
  std::size_t rows = 0;
  while (std::getline(text, line) && line.starts_with("|")) {
    SCOPED_TRACE(line);
    std::vector<std::string> cells;
    for (std::size_t at = 1, end; (end = line.find(" |", at)) != std::string::npos; at = end + 2) {
      cells.push_back(line.substr(at + 1, end - at - 1));
    }
    ASSERT_EQ(cells.size(), 8u);
    std::vector<std::string> words = Words(command);
    words.front() = MORVANE_TABLE;
    const auto target = std::find(words.begin(), words.end(), "--sfdr") + 1;
    *target = cells[0].substr(0, cells[0].find(' '));
    if (cells[1] == "plain") words.erase(words.end() - 2, words.end());
    if (cells[1] == "quarter") words.push_back("--quarter");
    words.insert(words.end(), {"--output", "/dev/null", "--report", "json"});
    const TempDir dir;
    const testsupport::ProgramRun run = testsupport::RunProgram(words, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string& json = run.out;
    const std::size_t design = json.find("\"design\": ");
    const bool interpolates = cells[1] != "plain";
    EXPECT_EQ(cells[2], JsonValue(json, "samples", design));
    EXPECT_EQ(cells[3], JsonValue(json, "bits", design));
    EXPECT_EQ(cells[4], interpolates ? JsonValue(json, "interpolation_bits", design) : "–");
    EXPECT_EQ(cells[5], interpolates
                            ? JsonValue(json, "difference_bits", json.find("\"interpolation\": "))
                            : "–");
    EXPECT_EQ(cells[6], JsonValue(json, "rom_bits", design));
    // The chosen candidate is the one that meets the target.
    const std::size_t meets = json.find("\"meets\": true", design);
    ASSERT_NE(meets, std::string::npos);
    EXPECT_EQ(cells[7], Decibels(JsonValue(json, "worst_sfdr_db", json.rfind('{', meets))));
    ++rows;
  }
  EXPECT_EQ(rows, 7u);
}

}  // namespace
}  // namespace examples
