// SPDX-License-Identifier: MIT
// Writes what is made from morvane-table's option table at build time: the
// manual page's options and exit statuses, put into its template at the
// marker lines, and the bash completion. The texts are the English ones the
// code holds, as no catalogue is loaded here.
//
// Usage: morvane_table_manual TEMPLATE MANUAL COMPLETION
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ExitStatus.h"
#include "OptionTable.h"
#include "formats/Registry.h"

namespace {

constexpr std::string_view kOptionsMarker = ".\\\" options: made from the option table";
constexpr std::string_view kExitStatusMarker = ".\\\" exit statuses: made from their table";

// Text for troff: hyphens as minus signs (option names are typed) and
// backslashes escaped.
std::string Troff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '-') {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out;
}

// A line of text, which troff must not read as a request for its first character.
std::string TextLine(std::string_view text) {
  return "\\&" + Troff(text) + "\n";
}

std::string Options() {
  std::ostringstream page;
  std::optional<cli::Section> section;
  for (const cli::OptionRow& row : cli::OptionRows()) {
    if (section && row.section != *section)
      page << ".PP\n" << TextLine(cli::SectionHeading(row.section));
    section = row.section;
    page << ".TP\n";
    if (row.value.empty()) {
      page << ".B " << Troff(row.name) << "\n";
    } else {
      page << ".BI " << Troff(row.name) << " \" " << Troff(row.value) << "\"\n";
    }
    page << TextLine(row.help());
    if (!row.lists_formats) continue;
    page << ".RS\n";
    for (const formats::FormatEntry& entry : formats::Formats()) {
      page << ".TP\n.B " << entry.name << "\n"
           << TextLine(entry.help) << ".RI [ " << Troff(entry.default_file) << " ]\n";
    }
    page << ".RE\n";
  }
  return page.str();
}

std::string ExitStatuses() {
  std::ostringstream page;
  for (const cli::ExitStatus status : cli::kExitStatuses) {
    page << ".TP\n.B " << cli::Code(status) << "\n" << TextLine(cli::Meaning(status) + ".");
  }
  return page.str();
}

std::string Joined(const std::vector<std::string_view>& words) {
  std::string joined;
  for (const std::string_view word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

// Options, and the words or file names their values take. "--format=c" comes
// from bash as "--format", "=", "c" while "=" breaks words, as it does by default.
std::string Completion() {
  std::vector<std::string_view> names, files, free;
  std::string words;
  for (const cli::OptionRow& row : cli::OptionRows()) {
    names.push_back(row.name);
    if (row.value.empty()) continue;
    switch (row.completion) {
      case cli::Completion::kFile:
        files.push_back(row.name);
        break;
      case cli::Completion::kWords:
        words += "        " + std::string(row.name) + ") COMPREPLY=($(compgen -W \"" +
                 Joined(row.words()) + "\" -- \"$cur\")); return ;;\n";
        break;
      case cli::Completion::kNothing:
        free.push_back(row.name);
        break;
    }
  }
  const auto alternatives = [](const std::vector<std::string_view>& list) {
    std::string text;
    for (const std::string_view name : list) {
      if (!text.empty()) text += '|';
      text += name;
    }
    return text;
  };
  return "# bash completion for morvane-table; made from its option table.\n"
         "_morvane_table()\n{\n"
         "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
         "    (( COMP_CWORD > 0 )) && prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "    if [[ $cur == = ]]; then\n"
         "        cur=\n"
         "    elif [[ $prev == = ]] && (( COMP_CWORD > 1 )); then\n"
         "        prev=${COMP_WORDS[COMP_CWORD-2]}\n"
         "    elif [[ $cur == --*=* ]]; then\n"
         "        prev=${cur%%=*}\n"
         "        cur=${cur#*=}\n"
         "    fi\n"
         "    case $prev in\n" +
         words + "        " + alternatives(files) +
         ")\n            compopt -o filenames 2>/dev/null\n"
         "            COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
         "        " +
         alternatives(free) +
         ") COMPREPLY=(); return ;;\n"
         "    esac\n"
         "    COMPREPLY=($(compgen -W \"" +
         Joined(names) +
         "\" -- \"$cur\"))\n"
         "}\n"
         "complete -F _morvane_table morvane-table\n";
}

bool Write(const char* file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::cerr << "usage: morvane_table_manual TEMPLATE MANUAL COMPLETION\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string page;
  int markers = 0;
  for (std::string line; std::getline(in, line);) {
    if (line == kOptionsMarker) {
      page += Options();
      ++markers;
    } else if (line == kExitStatusMarker) {
      page += ExitStatuses();
      ++markers;
    } else {
      page += line + "\n";
    }
  }
  if (markers != 2) {
    std::cerr << argv[1] << ": the two marker lines are missing\n";
    return 1;
  }
  return Write(argv[2], page) && Write(argv[3], Completion()) ? 0 : 1;
}
