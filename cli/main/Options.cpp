// SPDX-License-Identifier: MIT
#include "Options.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "ExitStatus.h"
#include "Messages.h"
#include "OptionRelations.h"
#include "OptionTable.h"
#include "OutputFile.h"
#ifdef MORVANE_ANALYSIS
#include "InterpolationChecks.h"
#include "SynthesizerChecks.h"
#endif
#include "catalogue/Wrap.h"
#include "formats/Formats.h"
#include "table/WriteTable.h"

namespace cli {
namespace {

constexpr std::size_t kTextColumn = 19;  // where an option's text starts
constexpr std::size_t kWordColumn = 13;  // where a value word's text starts

// The part before "=".
std::string_view KeyOf(std::string_view arg) {
  // Without "=", find gives npos and substr keeps the whole argument. The first "=" ends the key,
  // so a value may hold more of them: "--title=a=b" has the key "--title" and the value "a=b".
  return arg.substr(0, arg.find('='));
}

// The edits (a character added, dropped, changed, or two swapped) that make
// `a` into `b`: the typing slips between a mistyped option and its name.
std::size_t Edits(std::string_view a, std::string_view b) {
  // d[i][j] is the fewest edits that make the first i letters of `a` into the first j letters of
  // `b`. The extra row and column stand for the empty beginning, which only additions or drops can
  // reach.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The three ways to get here: drop a letter of `a`, add one of `b`, or put one in the
      // other's place, which costs nothing where they are equal.
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Two neighbours in the wrong order count as one slip instead of two changes: "--tilte" is
      // one edit from "--title". The tests on i and j keep the indices i - 2 and j - 2 inside the
      // table.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// The options that `key` most likely meant: the only one that it begins
// ("--out"), or else those nearest to it, within two slips and fewer than a
// third of its letters ("--formel": --format and --formula).
std::vector<std::string_view> NearestOptions(std::string_view key) {
  // The leading dashes are replaced by exactly two, so "-output" is compared as "--output". A key
  // of dashes alone becomes "--", which is too short for either search below.
  const std::size_t letters = key.find_first_not_of('-');
  const std::string spelled =
      "--" + std::string(letters == std::string_view::npos ? "" : key.substr(letters));
  std::vector<std::string_view> nearest;
  for (const OptionRow& row : OptionRows()) {
    // Needs at least two letters after the dashes. If several names begin this way, the beginning
    // decides nothing and the search by slips starts afresh.
    if (spelled.size() > 3 && row.name.starts_with(spelled)) nearest.push_back(row.name);
  }
  if (nearest.size() == 1) return nearest;
  nearest.clear();
  // Up to two letters allow no slip, three to five allow one, six or more allow two. The
  // subtraction cannot wrap round, as `spelled` always has its two dashes.
  std::size_t fewest = std::min<std::size_t>(2, (spelled.size() - 2) / 3);
  for (const OptionRow& row : OptionRows()) {
    const std::size_t edits = Edits(spelled, row.name);
    // `fewest` starts as the limit and tightens with each nearer name. A nearer one throws out
    // those found before, an equally near one joins them, so the result holds ties only, in the
    // order of the rows.
    if (edits < fewest) nearest.clear();
    if (edits <= fewest) {
      nearest.push_back(row.name);
      fewest = edits;
    }
  }
  return nearest;
}

// An argument that is one of the options, so that an option left without its
// value does not take the next option as one.
bool IsOption(std::string_view arg) {
  // KeyOf lets "--format=c" count as an option too. Any other word with leading dashes may still
  // be a value; a value spelled like an option has to be attached, as in "--title=--format".
  return arg.starts_with("--") && FindOption(KeyOf(arg)) != nullptr;
}

// The file a name ends in: links followed and "./" or ".." spelled out, as
// far as it exists; two names of one existing file (a hard link) compare
// equal too.
bool SameFile(std::string_view a, std::string_view b) {
  std::error_code error;
  // An error, such as a file that does not exist yet, gives false here and is not reported; the
  // names are then compared as paths.
  if (std::filesystem::equivalent(PathFromUtf8(a), PathFromUtf8(b), error)) return true;
  const auto resolved = [](std::string_view name) {
    std::error_code ignored;
    // Made absolute first, because weakly_canonical may leave a relative name relative when no
    // part of it exists, and "out.asm" would then differ from its own full path.
    const std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(name), ignored);
    const std::filesystem::path path = std::filesystem::weakly_canonical(absolute, ignored);
    return (ignored ? absolute : path).lexically_normal();
  };
  return resolved(a) == resolved(b);
}

// Two outputs on one file would leave only the last one written. What is
// written directly (standard output, a device, a pipe) replaces nothing:
// each output gets its bytes there in turn.
void CheckOutputsDiffer(const Options& options) {
  std::vector<std::pair<std::string_view, std::string_view>> outputs;
  const auto add = [&outputs](std::string_view option, std::string_view file) {
    if (file != "-" && !IsWrittenDirectly(PathFromUtf8(file))) outputs.emplace_back(option, file);
  };
  add("--output", options.output);
  if (options.interpolation) add("--difference-output", options.interpolation->difference_output);
  if (!options.report.plot.empty()) add("--plot", options.report.plot);
  if (!options.report.wav.empty()) add("--wav", options.report.wav);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    // Starting at i + 1 compares each pair once and no output with itself.
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (SameFile(outputs[i].second, outputs[j].second)) {
        throw UsageError(Format(_("{0} and {1} name the same file {2}"), outputs[i].first,
                                outputs[j].first, Quoted(outputs[j].second)));
      }
    }
  }
}

// The array's name, given or the format's own; a format without one keeps none.
void CheckName(Given& given) {
  Options& options = given.options;
  // Needs options.format to be set. The format's default name passes through the same check as a
  // given one.
  if (options.format->is_name != nullptr) {
    options.name = given.name.value_or(std::string(options.format->default_name));
    if (!options.format->is_name(options.name)) {
      throw UsageError(
          Format("--name {0} {1}", Quoted(options.name), _(options.format->name_rule)));
    }
  }
}

#ifdef MORVANE_ANALYSIS
// The options that ask what the table is worth, once every option is known.
void CheckReport(Given& given) {
  CheckSynthesizer(given);
  CheckQuarter(given);
  CheckInterpolation(given);
  ReportOptions& report = given.options.report;
  if (given.tone) {
    report.tone_hz = *given.tone;
    // Both ends are excluded: a tone at half the sampling rate or above cannot be represented in
    // the WAV file.
    if (report.tone_hz <= 0 || report.tone_hz >= analysis::kWavRate / 2) {
      throw UsageError(Format(_("--tone must lie above 0 and below {0} Hz (half the WAV file's {1} "
                                "Hz)"),
                              analysis::kWavRate / 2, analysis::kWavRate));
    }
    // The accumulator's step per WAV sample is tone * 2^32 / rate, rounded. Below rate / 2^33 it
    // rounds to 0, and the phase would never advance.
    if (std::llround(std::ldexp(report.tone_hz, 32) / analysis::kWavRate) == 0) {
      throw UsageError(Format(_("--tone {0} is too low for a 32-bit accumulator"), report.tone_hz));
    }
  }
  if (given.seconds) {
    report.seconds = *given.seconds;
    if (report.seconds <= 0 || report.seconds > kLongestSeconds) {
      throw UsageError(Format(_("--seconds must lie above 0 and at most {0}"), kLongestSeconds));
    }
  }
}
#endif

}  // namespace

// Works in two stages. The loop looks up each argument's row and lets its `take` store the value
// in `given`; only then are defaults filled in and the options checked against each other, so
// their order on the command line does not matter there. `args` must not include the program's
// name, since an empty list asks for the usage text. Whatever is refused here leaves as a
// UsageError.
Options ParseOptions(const std::vector<std::string_view>& args) {
  Given given;
  if (args.empty()) {
    given.options.action = Options::Action::kUsage;
    return given.options;
  }
  GivenOptions seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Windows' own way to ask a program for its help.
    if (arg == "/?") {
      given.options.action = Options::Action::kHelp;
      return given.options;
    }
    const std::string_view key = KeyOf(arg);
    const OptionRow* row = key.starts_with("--") ? FindOption(key) : nullptr;
    // A word without a dash, an empty argument and a lone "-" are unexpected arguments; anything
    // longer that begins with a dash is treated as a mistyped option.
    if (row == nullptr && !(arg.size() > 1 && arg[0] == '-')) {
      throw UsageError(Format(_("unexpected argument {0}"), Quoted(arg)));
    }
    if (row == nullptr) {
      const std::vector<std::string_view> meant = NearestOptions(key);
      throw UsageError(meant.empty() ? Format(_("unknown option {0}"), Quoted(arg))
                                     : Format(_("unknown option {0}; did you mean {1}?"),
                                              Quoted(arg), Listed(meant)));
    }
    // Compared by row, so "--format c" and "--format=c" count as the same option.
    if (seen.contains(row)) throw UsageError(Format(_("{0} given twice"), key));
    std::string_view value;
    if (row->value.empty()) {
      // A key shorter than its argument means that there was an "=", even with nothing after it:
      // "--title=" gives an empty value, while an option without a value refuses the "=".
      if (key.size() < arg.size()) throw UsageError(Format(_("{0} takes no value"), key));
    } else if (key.size() < arg.size()) {
      value = arg.substr(key.size() + 1);
    } else if (i + 1 < args.size() && !IsOption(args[i + 1])) {
      // Moves `i` past the value, so that the loop does not read it as an argument of its own.
      value = args[++i];
    } else {
      throw UsageError(Format(_("{0} needs a value"), key));
    }
    seen.emplace(row, value);
    // The range's word passes as well, so the `take` of such a row must handle it besides numbers.
    if (row->range.highest != 0 && !IsInRange(value, row->range)) {
      throw UsageError(OutOfRange(row->name, value, row->range));
    }
    row->take(value, given);
    // An option that sets another action ends the reading: later arguments are not looked at, and
    // the defaults and checks below are skipped. Mistakes before it have already been refused.
    if (given.options.action != Options::Action::kWriteTable) return given.options;
  }

  Options& options = given.options;
  options.formula = given.formula.value_or(table::kPresetFormula);
  options.title = given.title.value_or(table::kPresetTitle);
  // The name must be a known one by now, because the result is dereferenced from the next line on.
  // The default file depends on the format, so it comes after it.
  options.format = formats::FindFormat(given.format.value_or("asm"));
  options.output = given.output.value_or(std::string(options.format->default_file));
  // Looked up before the relations are checked, so that a build without the analysis says so at
  // once instead of first asking for a further option.
  const OptionRow* analysed = FirstNeedingAnalysis(seen);
#ifndef MORVANE_ANALYSIS
  if (analysed != nullptr) {
    throw UsageError(Format(_("{0}: this build of morvane-table has no table analysis (kissfft and "
                              "libsndfile were missing)"),
                            analysed->name));
  }
#endif
  CheckRelations(seen, *options.format);
  CheckName(given);
#ifdef MORVANE_ANALYSIS
  if (analysed != nullptr) CheckReport(given);
#endif
  // Runs after the defaults are in place, so a default file counts too: --plot naming the format's
  // default file is refused even without --output.
  CheckOutputsDiffer(options);
  return options;
}

std::string UsageText() {
  return Format(_("Usage: {0} [OPTION]..."), "morvane-table") + "\n" +
         Wrapped("", 0,
                 Format(_("Writes the wave table of a formula F(X) for direct digital synthesis, "
                          "such as --formula \"{0}\". Without any option nothing is written; "
                          "given one, the others take their defaults: \"{1} --format asm\" "
                          "writes the window's table to {2}."),
                        table::kPresetFormula, "morvane-table", formats::kTableFileName)) +
         Format(_("Try '{0} --help'."), "morvane-table") + "\n";
}

std::string HelpText() {
  std::string text = Format(_("Usage: {0} [OPTION]..."), "morvane-table") + "\n\n";
  text += Wrapped(
      "", 0,
      _("Samples the formula F(X) at N points of one period and writes the table. The step is "
        "2*pi/N narrowed to the window's 6-byte real: X starts at 0 and each X is the previous "
        "one plus the step, narrowed again. Every value is limited to 0..2^B-1 (with --signed: "
        "-2^(B-1)..2^(B-1)-1) and rounded to a whole number, halves to even. Without --samples, "
        "--bits and --signed the table is the window's: 256 values of 0..255, and --format asm "
        "writes exactly the bytes that the window of morvane writes to DDS-Tabelle.txt for the "
        "same formula and title."));
  std::optional<Section> section;
  for (const OptionRow& row : OptionRows()) {
    // A heading is written whenever the section changes, and before the first row since `section`
    // starts empty. Rows of one section must therefore stand together in the table, or its heading
    // appears twice.
    if (row.section != section) {
      section = row.section;
      // Appended piece by piece: GCC 12 at -O3 takes a literal plus a
      // string for an overlapping copy.
      text += '\n';
      text += Wrapped("", 0, SectionHeading(row.section));
    }
    std::string tag = "  ";
    tag += row.name;
    if (!row.value.empty()) {
      tag += ' ';
      tag += row.value;
    }
    // `help` is called without a test for nullptr, so every row must set it although the field
    // defaults to nullptr. For --samples the tag is "  --samples N", 13 characters, and its text
    // starts at kTextColumn.
    text += Wrapped(tag, kTextColumn, row.help());
    if (row.lists_formats) {
      for (const formats::FormatEntry& entry : formats::Formats()) {
        text += Wrapped("    " + std::string(entry.name), kWordColumn,
                        std::string(_(entry.help)) + " [" + std::string(entry.default_file) + "]");
      }
    }
  }
  text += "\n";
  // The option names here, and the formats in the next paragraph, are written out rather than
  // taken from the rows, so a new one that belongs in these lists must be added by hand, in the
  // translations too.
  text += Wrapped("", 0,
                  _("Each option with a value can also be written as --option=value. Numbers "
                    "are written in decimal digits; --clock, --frequency, --sfdr, --tone and "
                    "--seconds may have a point and an exponent: 1000, 12.5, .5, 50e6, 1.5E-3."));
  text += "\n";
  text += Wrapped("", 0,
                  _("Formula and title are read as UTF-8. The asm table holds the title in "
                    "Windows-1252 (on Windows: in the system's ANSI code page), c and csv in "
                    "UTF-8, vhdl in Latin-1, the others in ASCII, with \"?\" for each character "
                    "that the format lacks and for each control character."));
  text += "\n";
  text += Wrapped("", 0,
                  _("On success nothing is printed but what --report, --sfdr and --quarter ask "
                    "for, and on standard error how many values the table's range limited, if "
                    "any, and where the first one lies. Work that takes more than a second shows "
                    "its progress on standard error while that is a terminal. Errors are "
                    "reported on standard error; a "
                    "refused formula is followed by what is wrong and where, a fault at some X "
                    "by that X and its sample. Messages are German unless LANGUAGE, LC_ALL, "
                    "LC_MESSAGES or LANG ask for English."));
  text += "\n";
  return text + ExitStatusHelp();
}

}  // namespace cli
