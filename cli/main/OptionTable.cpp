// SPDX-License-Identifier: MIT
#include "OptionTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "FormulaInput.h"
#include "Messages.h"
#include "Options.h"
#include "table/WriteTable.h"

namespace cli {
namespace {

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::uint64_t WholeNumber(std::string_view option, std::string_view text, std::uint64_t lowest,
                          std::uint64_t highest) {
  if (!IsWholeNumber(text, lowest, highest)) {
    throw UsageError(Format(_("{0} is a whole number from {1} to {2}, not {3}"), option, lowest,
                            highest, Quoted(text)));
  }
  return std::stoull(std::string(text));
}

// number = ( digits [ "." [ digits ] ] | "." digits ) [ ( "e" | "E" ) [ "+" | "-" ] digits ]:
// the forms that formulas take (12.5, 5., .5) and the exponent of a count of
// Hz (50e6), without a sign before it.
double DecimalNumber(std::string_view option, std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  std::string_view exponent = e == std::string_view::npos ? "0" : text.substr(e + 1);
  if (exponent.starts_with('+') || exponent.starts_with('-')) exponent.remove_prefix(1);
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
  const bool valid = (whole.empty() || IsDigits(whole)) &&
                     (fraction.empty() || IsDigits(fraction)) &&
                     !(whole.empty() && fraction.empty()) && IsDigits(exponent);
  double value = 0;
  // from_chars reads neither a leading nor a trailing point: it gets digits
  // on both sides, and the exponent as written.
  const std::string digits = (whole.empty() ? "0" : std::string(whole)) + "." +
                             (fraction.empty() ? "0" : std::string(fraction)) +
                             (e == std::string_view::npos ? "" : std::string(text.substr(e)));
  if (!valid ||
      std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc{} ||
      !std::isfinite(value)) {
    throw UsageError(Format(_("{0} takes a decimal number like 1000, 12.5, .5 or 50e6, not {1}"),
                            option, Quoted(text)));
  }
  return value;
}

std::string FileName(std::string_view option, std::string_view text) {
  if (text.empty() || text == "-") throw UsageError(Format(_("{0} needs a file name"), option));
  return std::string(text);
}

std::vector<std::string_view> FormatNames() {
  std::vector<std::string_view> names;
  for (const formats::FormatEntry& entry : formats::Formats()) names.push_back(entry.name);
  return names;
}

std::vector<std::string_view> ReportWords() {
  return {"text", "json"};
}

std::string FormulaHelp() {
  return Format(_("the formula F(X) (default \"{0}\"), of at most {1} characters; \"-\" reads it "
                  "from standard input, where reading stops after {2} bytes, as more cannot be a "
                  "formula of {1} characters. A formula is one line. A UTF-8 byte-order mark at "
                  "its start is dropped, and so are the line ends and blanks at its end on "
                  "standard input and in an argument that ends in a line end (as \"$(cat file)\" "
                  "leaves a Windows file's)."),
                table::kPresetFormula, kMaxFormulaCharacters, kMaxFormulaInputBytes);
}

std::string FormatHelp() {
  return _(
      "the table's format (default asm), one of those below with the file it writes "
      "when --output is not given in brackets. asm, gas, c, ihex and bin hold a value in "
      "the smallest of 1, 2 or 4 bytes, a signed one sign-extended (-3 of 12 bits is FFFD); "
      "the FPGA formats write it in two's complement of B bits.");
}

std::string NameHelp() {
  std::vector<std::string_view> naming;
  std::string_view default_name;
  for (const formats::FormatEntry& entry : formats::Formats()) {
    if (entry.is_name == nullptr) continue;
    naming.push_back(entry.name);
    default_name = entry.default_name;
  }
  return Format(_("the array's name with --format {0} (default {1}): an identifier of that "
                  "language, not one of its reserved words"),
                Listed(naming), default_name);
}

void TakeFormat(std::string_view value, Given& given) {
  if (formats::FindFormat(value) == nullptr) {
    throw UsageError(Format(_("--format is {0}, not {1}"), Listed(FormatNames()), Quoted(value)));
  }
  given.format = std::string(value);
}

void TakeReport(std::string_view value, Given& given) {
  if (value != "text" && value != "json") {
    throw UsageError(Format(_("--report is {0}, not {1}"), Listed(ReportWords()), Quoted(value)));
  }
  given.options.report.report =
      value == "text" ? ReportOptions::Report::kText : ReportOptions::Report::kJson;
}

// The order is --help's and the manual page's.
const OptionRow kRows[] = {
    {"--formula", "F", Section::kTable, Completion::kNothing, nullptr, FormulaHelp,
     [](std::string_view value, Given& given) { given.options.formula = value; }},
    {"--title", "T", Section::kTable, Completion::kNothing, nullptr,
     [] {
       return Format(_("the title in the table's comment or heading (default \"{0}\"); \"\" for "
                       "none"),
                     table::kPresetTitle);
     },
     [](std::string_view value, Given& given) { given.options.title = value; }},
    {"--output", "FILE", Section::kTable, Completion::kFile, nullptr,
     [] {
       return std::string(
           _("the file to write, replaced only once the new table is complete (default: the "
             "format's file below, in the current folder); \"-\" for standard output. What is "
             "no plain file, such as a device or a pipe, is written directly: --output "
             "/dev/null writes no table."));
     },
     [](std::string_view value, Given& given) {
       if (value.empty()) throw UsageError(Format(_("{0} needs a file name"), "--output"));
       given.output = std::string(value);
     }},
    {"--format", "FORMAT", Section::kTable, Completion::kWords, FormatNames, FormatHelp,
     TakeFormat},
    {"--name", "IDENT", Section::kTable, Completion::kNothing, nullptr, NameHelp,
     [](std::string_view value, Given& given) { given.name = std::string(value); }},
    {"--samples", "N", Section::kTable, Completion::kNothing, nullptr,
     [] {
       return Format(_("the number of samples, {0} to {1} (default {2})"), formats::kFewestSamples,
                     formats::kMostSamples, formats::TableShape{}.samples);
     },
     [](std::string_view value, Given& given) {
       given.options.shape.samples = static_cast<std::size_t>(
           WholeNumber("--samples", value, formats::kFewestSamples, formats::kMostSamples));
     }},
    {"--bits", "B", Section::kTable, Completion::kNothing, nullptr,
     [] {
       return Format(_("the bits of a value, {0} to {1} (default {2})"), formats::kFewestBits,
                     formats::kMostBits, formats::TableShape{}.bits);
     },
     [](std::string_view value, Given& given) {
       given.options.shape.bits =
           static_cast<int>(WholeNumber("--bits", value, formats::kFewestBits, formats::kMostBits));
     }},
    {"--signed", "", Section::kTable, Completion::kNothing, nullptr,
     [] { return _("signed values"); },
     [](std::string_view, Given& given) { given.options.shape.is_signed = true; }},
    {"--quarter", "", Section::kTable, Completion::kNothing, nullptr,
     [] {
       return std::string(
           _("write only samples 1 to N/4, from just after the start of the period up to the "
             "peak, of a table with quarter-wave symmetry (sample N/2-i equal to sample i, "
             "sample N/2+i equal to twice sample 0 less sample i, as a sine's), N a multiple of "
             "4 from 8 up: a memory of a quarter of the size, from which a synthesizer "
             "rebuilds the period. What is printed says which samples were written and the "
             "midpoint, sample 0, that the synthesizer holds as a constant; a table that "
             "breaks the symmetry is refused, naming the first sample that does, and nothing "
             "is written"));
     },
     [](std::string_view, Given& given) { given.options.quarter = true; }},
    {"--interpolate", "F|auto", Section::kTable, Completion::kNothing, nullptr,
     [] {
       return Format(
           _("for a synthesizer that interpolates between the table's entries with F fraction "
             "bits, {0} to {1}: also write the difference table D[i] = T[i+1] - T[i] (D[N-1] = "
             "T[0] - T[N-1]) in the same format, signed, in the fewest bits that hold it, to "
             "--difference-output; N a power of two. The synthesizer puts out T[i] + "
             "floor((r D[i] + 2^(F-1)) / 2^F), with i the top log2(N) bits of the phase and r "
             "the next F. With --quarter the first N/4 differences, which it reads mirrored as "
             "it reads the quarter. auto, with --sfdr: N, B and F with the fewest ROM bits in "
             "all. --report, --plot and --wav give what the interpolating synthesizer plays, "
             "from a table of N 2^F entries (2^A for a shorter accumulator) of at most 2^{2}"),
           1, kMostFractionBits, kMostPlayedBits);
     },
     [](std::string_view value, Given& given) {
       InterpolationOptions interpolation;
       if (value != "auto") {
         if (!IsWholeNumber(value, 1, kMostFractionBits)) {
           throw UsageError(Format(_("{0} is a whole number from {1} to {2} or auto, not {3}"),
                                   "--interpolate", 1, kMostFractionBits, Quoted(value)));
         }
         interpolation.fraction_bits = static_cast<int>(std::stoi(std::string(value)));
       }
       given.options.interpolation = interpolation;
     }},
    {"--difference-output", "FILE", Section::kTable, Completion::kFile, nullptr,
     [] {
       return std::string(
           _("the difference table's file (default: --output's name with -diff before its "
             "extension, such as DDS-Tabelle-diff.txt; where --output is standard output or no "
             "plain file, such as /dev/null, the difference table goes there too, after the "
             "table); \"-\" for standard output. Its array, label or package is named as the "
             "table's with _diff added (dds_tabelle_diff), its title line says D[i] = T[i+1] - "
             "T[i]"));
     },
     [](std::string_view value, Given& given) {
       if (value.empty()) {
         throw UsageError(Format(_("{0} needs a file name"), "--difference-output"));
       }
       given.difference_output = std::string(value);
     }},
    {"--report", "text|json", Section::kWorth, Completion::kWords, ReportWords,
     [] {
       return std::string(
           _("how far the table lies from the formula, and what its rounding adds: largest and "
             "rms error, DC, amplitude, THD, SFDR, the rounding's SNR and SFDR (json: one "
             "object)"));
     },
     TakeReport},
    {"--plot", "FILE.svg", Section::kWorth, Completion::kFile, nullptr,
     [] {
       return std::string(
           _("the table over the formula, its error and its spectrum; with a synthesizer's "
             "step, the spectrum of what it plays below them, from 0 to half the clock"));
     },
     [](std::string_view value, Given& given) {
       given.options.report.plot = FileName("--plot", value);
     }},
    {"--wav", "FILE", Section::kWorth, Completion::kFile, nullptr,
     [] {
       return Format(_("with --tone: the table played at {0} Hz by a 32-bit accumulator, 16-bit "
                       "mono (24-bit for B > 16)"),
                     kWavRate);
     },
     [](std::string_view value, Given& given) {
       given.options.report.wav = FileName("--wav", value);
     }},
    {"--tone", "HZ", Section::kWorth, Completion::kNothing, nullptr,
     [] { return Format(_("the tone's frequency, above 0 and below {0}"), kWavRate / 2); },
     [](std::string_view value, Given& given) { given.tone = DecimalNumber("--tone", value); }},
    {"--seconds", "S", Section::kWorth, Completion::kNothing, nullptr,
     [] {
       return Format(_("the tone's length, above 0 and at most {0} (default {1})"), kLongestSeconds,
                     kDefaultSeconds);
     },
     [](std::string_view value, Given& given) {
       given.seconds = DecimalNumber("--seconds", value);
     }},
    {"--clock", "HZ", Section::kSynthesizer, Completion::kNothing, nullptr,
     [] {
       return std::string(
           _("the synthesizer's clock, above 0, with the next option and --step, --frequency "
             "or --sfdr. With --report: what the synthesizer plays from the table, measured "
             "over one whole period: output frequency, period, SFDR, strongest spur, SNR, and "
             "the worst SFDR and SNR of all steps of the accumulator; with --plot: the "
             "spectrum of what it plays"));
     },
     [](std::string_view value, Given& given) {
       given.clock = DecimalNumber("--clock", value);
       if (*given.clock <= 0) throw UsageError(_("--clock must be above 0 Hz"));
     }},
    {"--accumulator", "A", Section::kSynthesizer, Completion::kNothing, nullptr,
     [] {
       return Format(_("the phase accumulator's bits, 1 to {0}: the table's entry played is the "
                       "accumulator times N shifted right by A bits"),
                     kMostAccumulatorBits);
     },
     [](std::string_view value, Given& given) {
       given.accumulator =
           static_cast<int>(WholeNumber("--accumulator", value, 1, kMostAccumulatorBits));
     }},
    {"--step", "W", Section::kSynthesizer, Completion::kNothing, nullptr,
     [] {
       return Format(_("the accumulator's step, 1 to 2^A-1. A table of a power-of-two length is "
                       "analysed exactly at any A; one of another length over one whole period, "
                       "2^A/gcd(W,2^A) clocks, of at most 2^{0}"),
                     kLongestPeriodBits);
     },
     [](std::string_view value, Given& given) { given.step = std::string(value); }},
    {"--frequency", "HZ", Section::kSynthesizer, Completion::kNothing, nullptr,
     [] {
       return std::string(
           _("instead of --step: the step nearest to HZ*2^A/clock (halfway between two: the "
             "even one), which the figures show with the frequency it gives and its "
             "difference from HZ in Hz and ppm; HZ above 0 and below half the clock"));
     },
     [](std::string_view value, Given& given) {
       given.frequency = DecimalNumber("--frequency", value);
     }},
    {"--spurs", "K", Section::kSynthesizer, Completion::kNothing, nullptr,
     [] {
       return Format(_("with --report: the K strongest spurs, 1 to {0}, with frequency, level in "
                       "dBc and source: a harmonic of the table itself, or an image of one that "
                       "phase truncation adds"),
                     kMostSpurs);
     },
     [](std::string_view value, Given& given) {
       given.spurs = static_cast<std::size_t>(WholeNumber("--spurs", value, 1, kMostSpurs));
     }},
    {"--sfdr", "DB", Section::kSynthesizer, Completion::kNothing, nullptr,
     [] {
       return Format(_("design the table: the smallest power-of-two N, and for it the smallest "
                       "B, whose table keeps the SFDR of every step of the accumulator at DB or "
                       "more (with --quarter: N from 8 up). The formula's values are taken as "
                       "written for --bits (default {0}) and times 2^(B-bits) for B bits, which "
                       "keeps a wave's place in the range. The best candidate of each N weighed "
                       "is printed (every one with --candidates, ROM bits with --quarter those "
                       "of the quarter) and the chosen table is written; a target that no table "
                       "of up to {1} samples of {2} bits reaches is refused with the best figure "
                       "reached, and nothing is written. Not with --samples"),
                     formats::TableShape{}.bits, formats::kMostSamples, kMostDesignBits);
     },
     [](std::string_view value, Given& given) { given.sfdr = DecimalNumber("--sfdr", value); }},
    {"--candidates", "", Section::kSynthesizer, Completion::kNothing, nullptr,
     [] {
       return std::string(
           _("with --sfdr: every candidate weighed in the printed design, not only the best of "
             "each N (the JSON report lists every one always)"));
     },
     [](std::string_view, Given& given) { given.options.report.all_candidates = true; }},
    {"--help", "", Section::kProgram, Completion::kNothing, nullptr,
     [] { return _("print this text and exit"); },
     [](std::string_view, Given& given) { given.options.action = Options::Action::kHelp; }},
    {"--version", "", Section::kProgram, Completion::kNothing, nullptr,
     [] { return _("print the version and exit"); },
     [](std::string_view, Given& given) { given.options.action = Options::Action::kVersion; }},
};

}  // namespace

bool IsWholeNumber(std::string_view text, std::uint64_t lowest, std::uint64_t highest) {
  std::uint64_t value = 0;
  return IsDigits(text) &&
         std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{} &&
         value >= lowest && value <= highest;
}

std::span<const OptionRow> OptionRows() {
  return kRows;
}

const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

std::string SectionHeading(Section section) {
  switch (section) {
    case Section::kTable:
      return _("The table:");
    case Section::kWorth:
      return std::string(
          _("What the table is worth (after the table is written; the figures go to standard "
            "output, to standard error when the table goes there):"));
    case Section::kSynthesizer:
      return std::string(
          _("The synthesizer: a phase accumulator of A bits, advanced by W at every clock, "
            "whose top bits pick the table's entry:"));
    case Section::kProgram:
      break;
  }
  return _("The program:");
}

}  // namespace cli
