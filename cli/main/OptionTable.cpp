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
#include "analysis/Limits.h"
#include "table/WriteTable.h"

namespace cli {
namespace {

// False for an empty text. Only the ASCII digits count, whatever the locale.
bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// number = ( digits [ "." [ digits ] ] | "." digits ) [ ( "e" | "E" ) [ "+" | "-" ] digits ]:
// the forms that formulas take (12.5, 5., .5) and the exponent of a count of
// Hz (50e6), without a sign before it.
double DecimalNumber(std::string_view option, std::string_view text) {
  // Splits at the first e: "50e6" gives "50" and "6". A second one, as in "1e2e3", stays in the
  // exponent and fails the digit test.
  const std::size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  // A missing exponent stands as "0", so one test below serves both forms.
  std::string_view exponent = e == std::string_view::npos ? "0" : text.substr(e + 1);
  // Takes off one sign at most: "1e+-3" leaves "-3", which is refused.
  if (exponent.starts_with('+') || exponent.starts_with('-')) exponent.remove_prefix(1);
  // "5." has an empty fraction, ".5" an empty whole part, and a number without a point has all its
  // digits in the whole part.
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
  // Either side of the point may be empty but not both, which refuses "." and the empty text. A
  // second point lands in the fraction and a leading sign in the whole part, where neither is a
  // digit; "inf" and "nan" fail the same way.
  const bool valid = (whole.empty() || IsDigits(whole)) &&
                     (fraction.empty() || IsDigits(fraction)) &&
                     !(whole.empty() && fraction.empty()) && IsDigits(exponent);
  double value = 0;
  // from_chars reads neither a leading nor a trailing point: it gets digits
  // on both sides, and the exponent as written.
  const std::string digits = (whole.empty() ? "0" : std::string(whole)) + "." +
                             (fraction.empty() ? "0" : std::string(fraction)) +
                             (e == std::string_view::npos ? "" : std::string(text.substr(e)));
  // The syntax has to be tested on its own, because from_chars stops at the first character it
  // cannot use and its end is not looked at here. A number too large for a double, such as 1e999,
  // is refused with the same message.
  if (!valid ||
      std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc{} ||
      !std::isfinite(value)) {
    throw UsageError(Format(_("{0} takes a decimal number like 1000, 12.5, .5 or 50e6, not {1}"),
                            option, Quoted(text)));
  }
  // Finite and not negative, but it may be 0: an option that must be above 0 has to test that
  // itself.
  return value;
}

// For the options that write only to a file. --output and --difference-output do not use it, as
// they take "-" for standard output.
std::string FileName(std::string_view option, std::string_view text) {
  if (text.empty() || text == "-") throw UsageError(Format(_("{0} needs a file name"), option));
  return std::string(text);
}

std::vector<std::string_view> FormatNames() {
  std::vector<std::string_view> names;
  for (const formats::FormatEntry& entry : formats::Formats()) names.push_back(entry.name);
  return names;
}

// The words offered for completion and named in TakeReport's refusal. TakeReport compares with its
// own two literals, so a new word has to be added in both places.
std::vector<std::string_view> ReportWords() {
  return {"text", "json"};
}

std::string FormulaHelp() {
  // Put together at each call and not when kRows is built, so the text comes out in the language
  // loaded by then. The same holds for every help function in the table.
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
  // Ends as the default of the last format that names its table. The help shows this one default
  // for all of them, so it holds only while they share it.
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
  // The registry decides what is a format, and the refusal lists its names, so a new format needs
  // no change here.
  if (formats::FindFormat(value) == nullptr) {
    throw UsageError(Format(_("--format is {0}, not {1}"), Listed(FormatNames()), Quoted(value)));
  }
  given.format = std::string(value);
}

void TakeReport(std::string_view value, Given& given) {
  // Has to refuse all other words first, because the choice below takes whatever is not "text" as
  // JSON.
  if (value != "text" && value != "json") {
    throw UsageError(Format(_("--report is {0}, not {1}"), Listed(ReportWords()), Quoted(value)));
  }
  given.options.report.report =
      value == "text" ? ReportOptions::Report::kText : ReportOptions::Report::kJson;
}

// --name: the formats that name their table.
const FormatNeed kNamedFormat = {
    [](const formats::FormatEntry& format) { return format.is_name != nullptr; }, nullptr};

// --quarter: the quarter's words sit at addresses 0 .. N/4 - 1 of a memory,
// while a format that numbers its samples would number word 0 as sample 0,
// which the quarter does not hold.
const FormatNeed kAddressedFormat = {
    [](const formats::FormatEntry& format) { return !format.numbers_samples; },
    [](std::string_view option, const formats::FormatEntry& format) {
      // Gives the reason for the refusal. Without a function of its own a need is refused by
      // FormatsFitting's list of formats, as --name's is.
      return Format(_("{0} writes a memory's words, samples 1 to N/4 at addresses 0 to N/4-1, "
                      "which the {1} format would number as samples 0 to N/4-1"),
                    option, format.name);
    }};

// The word that --interpolate takes for fraction bits that --sfdr chooses.
constexpr std::string_view kAutomatic = "auto";

// What the synthesizer's options need: its clock and accumulator.
const Need kSynthesizer = {Need::Of::kAll, {"--clock", "--accumulator"}};
// What a played table needs: the report or the picture that shows it.
const Need kShown = {Need::Of::kAny, {"--report", "--plot"}};
// What the clock and the accumulator are for.
const Need kUse = {Need::Of::kAny, {"--step", "--frequency", "--sfdr"}};

// The order is --help's and the manual page's.
const OptionRow kRows[] = {
    {.name = "--formula",
     .value = "F",
     .section = Section::kTable,
     .help = FormulaHelp,
     .take = [](std::string_view value, Given& given) { given.formula = value; }},
    {.name = "--title",
     .value = "T",
     .section = Section::kTable,
     .help =
         [] {
           // An empty title is a value like any other here, so this row, unlike --output, does not
           // refuse it.
           return Format(_("the title in the table's comment or heading (default \"{0}\"); \"\" "
                           "for none"),
                         table::kPresetTitle);
         },
     .take = [](std::string_view value, Given& given) { given.title = value; }},
    {.name = "--output",
     .value = "FILE",
     .section = Section::kTable,
     .completion = Completion::kFile,
     .help =
         [] {
           return std::string(
               _("the file to write, replaced only once the new table is complete (default: the "
                 "format's file below, in the current folder); \"-\" for standard output. What "
                 "is no plain file, such as a device or a pipe, is written directly: --output "
                 "/dev/null writes no table."));
         },
     .take =
         [](std::string_view value, Given& given) {
           // Only the empty name is refused; "-" passes, which FileName would not allow.
           if (value.empty()) throw UsageError(Format(_("{0} needs a file name"), "--output"));
           given.output = std::string(value);
         }},
    {.name = "--format",
     .value = "FORMAT",
     .section = Section::kTable,
     .completion = Completion::kWords,
     .words = FormatNames,
     .lists_formats = true,
     .help = FormatHelp,
     .take = TakeFormat},
    {.name = "--name",
     .value = "IDENT",
     .section = Section::kTable,
     .help = NameHelp,
     .take = [](std::string_view value, Given& given) { given.name = std::string(value); },
     .format_need = &kNamedFormat},
    {.name = "--samples",
     .value = "N",
     .section = Section::kTable,
     .help =
         [] {
           // The default is read from a fresh TableShape and the limits are the constants of
           // .range, so the text follows when one of them changes.
           return Format(_("the number of samples, {0} to {1} (default {2})"),
                         formats::kFewestSamples, formats::kMostSamples,
                         formats::TableShape{}.samples);
         },
     .range = {formats::kFewestSamples, formats::kMostSamples},
     .take =
         [](std::string_view value, Given& given) {
           // WholeNumber reports no failure, so the value must have passed IsInRange with this
           // row's range before. The same goes for the other rows that call it.
           given.options.shape.samples = static_cast<std::size_t>(WholeNumber(value));
         }},
    {.name = "--bits",
     .value = "B",
     .section = Section::kTable,
     .help =
         [] {
           return Format(_("the bits of a value, {0} to {1} (default {2})"), formats::kFewestBits,
                         formats::kMostBits, formats::TableShape{}.bits);
         },
     .range = {formats::kFewestBits, formats::kMostBits},
     .take = [](std::string_view value,
                Given& given) { given.options.shape.bits = static_cast<int>(WholeNumber(value)); }},
    {.name = "--signed",
     .value = "",
     .section = Section::kTable,
     .help = [] { return std::string(_("signed values")); },
     .take = [](std::string_view, Given& given) { given.options.shape.is_signed = true; }},
    {.name = "--quarter",
     .value = "",
     .section = Section::kTable,
     .help =
         [] {
           // For N = 16, samples 1 to 4 are written, at addresses 0 to 3. The rest follows from
           // them and the constant: sample 5 equals sample 3, and sample 9 is twice sample 0 less
           // sample 1. Sample 0 itself is in no word of the memory, which is why it has to be
           // printed.
           return Format(
               _("write only samples 1 to N/4, from just after the start of the period up to the "
                 "peak, of a table with quarter-wave symmetry (sample N/2-i equal to sample i, "
                 "sample N/2+i equal to twice sample 0 less sample i, as a sine's), N a multiple "
                 "of 4 from {0} up: a memory of a quarter of the size, from which a synthesizer "
                 "rebuilds the period. What is printed says which samples were written and the "
                 "midpoint, sample 0, that the synthesizer holds as a constant; a table that "
                 "breaks the symmetry is refused, naming the first sample that does, and nothing "
                 "is written"),
               analysis::kFewestQuarterSamples);
         },
     .take = [](std::string_view, Given& given) { given.options.quarter = true; },
     .needs_analysis = true,
     .format_need = &kAddressedFormat},
    {.name = "--interpolate",
     .value = "F|auto",
     .section = Section::kTable,
     .help =
         [] {
           // With F = 2, T[i] = 10, D[i] = 5 and r = 3 the output is 10 + floor((15 + 2) / 4) =
           // 14, for 13.75 exactly. With D[i] = -5 it is 10 + floor(-13 / 4) = 6, for 6.25: the
           // floor rounds downwards for negative sums too, as an arithmetic shift does. The last
           // difference leads back to T[0], because the table is one period.
           return Format(
               _("for a synthesizer that interpolates between the table's entries with F fraction "
                 "bits, {0} to {1}: also write the difference table D[i] = T[i+1] - T[i] (D[N-1] "
                 "= T[0] - T[N-1]) in the same format, signed, in the fewest bits that hold it, "
                 "to --difference-output; N a power of two. The synthesizer puts out T[i] + "
                 "floor((r D[i] + 2^(F-1)) / 2^F), with i the top log2(N) bits of the phase and r "
                 "the next F. With --quarter the first N/4 differences, which it reads mirrored "
                 "as it reads the quarter. auto, with --sfdr: N, B and F with the fewest ROM bits "
                 "in all. --report, --plot and --wav give what the interpolating synthesizer "
                 "plays, from a table of N 2^F entries (2^A for a shorter accumulator) of at most "
                 "2^{2}"),
               analysis::kFewestFractionBits, analysis::kMostFractionBits,
               analysis::kMostPlayedBits);
         },
     .range = {analysis::kFewestFractionBits, analysis::kMostFractionBits, kAutomatic},
     .take =
         [](std::string_view value, Given& given) {
           // Made for "auto" as well: the options then exist with fraction_bits at its default,
           // and the number is left to the design that --sfdr asks for.
           InterpolationOptions& interpolation = given.options.interpolation.emplace();
           if (value != kAutomatic)
             interpolation.fraction_bits = static_cast<int>(WholeNumber(value));
         },
     .needs_analysis = true,
     .word_needs = {{.word = kAutomatic,
                     .need = {Need::Of::kAll, {"--sfdr"}},
                     .refusal =
                         [](std::string_view asking, const Need& need) {
                           // Reached when "--interpolate auto" is given without --sfdr. A number
                           // in place of "auto" does not have this need, since CheckRow compares
                           // the value with the word.
                           return Format(
                               _("{0} needs {1}, which chooses the fraction bits with N and B"),
                               asking, Listed(need.options));
                         }}}},
    {.name = "--difference-output",
     .value = "FILE",
     .section = Section::kTable,
     .completion = Completion::kFile,
     .help =
         [] {
           // The default described here is what DefaultDifferenceFile works out, and the added
           // "_diff" is DifferenceName's. A change to either has to be told here too.
           return std::string(
               _("the difference table's file (default: --output's name with -diff before its "
                 "extension, such as DDS-Tabelle-diff.txt; where --output is standard output or "
                 "no plain file, such as /dev/null, the difference table goes there too, after "
                 "the table); \"-\" for standard output. Its array, label or package is named as "
                 "the table's with _diff added (dds_tabelle_diff), its title line says D[i] = "
                 "T[i+1] - T[i]"));
         },
     .take =
         [](std::string_view value, Given& given) {
           // Like --output, this takes "-" and refuses only the empty name. The option's name is
           // written out because a take function is not told which row it belongs to.
           if (value.empty()) {
             throw UsageError(Format(_("{0} needs a file name"), "--difference-output"));
           }
           given.difference_output = std::string(value);
         },
     .needs_analysis = true,
     .needs = {{Need::Of::kAll, {"--interpolate"}}}},
    {.name = "--report",
     .value = "text|json",
     .section = Section::kWorth,
     .completion = Completion::kWords,
     .words = ReportWords,
     .help =
         [] {
           return std::string(
               _("how far the table lies from the formula, and what its rounding adds: largest "
                 "and rms error, DC, amplitude, THD, SFDR, the rounding's SNR and SFDR (json: one "
                 "object)"));
         },
     .take = TakeReport,
     .needs_analysis = true},
    {.name = "--plot",
     .value = "FILE.svg",
     .section = Section::kWorth,
     .completion = Completion::kFile,
     .help =
         [] {
           // Stands alone as a picture of the table, and also meets kShown, so --step and
           // --frequency are content with --plot in place of --report.
           return std::string(
               _("the table over the formula, its error and its spectrum; with a synthesizer's "
                 "step, the spectrum of what it plays below them, from 0 to half the clock"));
         },
     .take = [](std::string_view value,
                Given& given) { given.options.report.plot = FileName("--plot", value); },
     .needs_analysis = true},
    {.name = "--wav",
     .value = "FILE",
     .section = Section::kWorth,
     .completion = Completion::kFile,
     .help =
         [] {
           // The rate comes from the constant that also bounds --tone, so the two texts agree.
           return Format(_("with --tone: the table played at {0} Hz by a 32-bit accumulator, "
                           "16-bit mono (24-bit for B > 16)"),
                         analysis::kWavRate);
         },
     .take = [](std::string_view value,
                Given& given) { given.options.report.wav = FileName("--wav", value); },
     .needs_analysis = true,
     .goes_with = "--tone"},
    {.name = "--tone",
     .value = "HZ",
     .section = Section::kWorth,
     .help =
         [] {
           // Half the rate is the limit of sampled sound: a tone 100 Hz above it gives the same
           // samples, but for the sign, as one 100 Hz below it. The take function reads the number
           // without testing this range.
           return Format(_("the tone's frequency, above 0 and below {0}"), analysis::kWavRate / 2);
         },
     .take = [](std::string_view value,
                Given& given) { given.tone = DecimalNumber("--tone", value); },
     .needs_analysis = true,
     .goes_with = "--wav"},
    {.name = "--seconds",
     .value = "S",
     .section = Section::kWorth,
     .help =
         [] {
           // Without the option given.seconds is left untouched, so the default named here is not
           // set by this row. Nor does the take function test the range.
           return Format(_("the tone's length, above 0 and at most {0} (default {1})"),
                         kLongestSeconds, kDefaultSeconds);
         },
     .take = [](std::string_view value,
                Given& given) { given.seconds = DecimalNumber("--seconds", value); },
     .needs_analysis = true,
     .needs = {{Need::Of::kAll, {"--wav"}}}},
    {.name = "--clock",
     .value = "HZ",
     .section = Section::kSynthesizer,
     .help =
         [] {
           // "The next option" is --accumulator, the row that follows in the table. Moving either
           // row makes this text, and its translations, wrong.
           return std::string(
               _("the synthesizer's clock, above 0, with the next option and --step, --frequency "
                 "or --sfdr. With --report: what the synthesizer plays from the table, measured "
                 "over one whole period: output frequency, period, SFDR, strongest spur, SNR, "
                 "and the worst SFDR and SNR of all steps of the accumulator; with --plot: the "
                 "spectrum of what it plays"));
         },
     .take =
         [](std::string_view value, Given& given) {
           given.clock = DecimalNumber("--clock", value);
           // DecimalNumber gives no negative number, so this catches 0, by which the step for
           // --frequency, HZ*2^A/clock, could not be computed.
           if (*given.clock <= 0) throw UsageError(_("--clock must be above 0 Hz"));
         },
     .needs_analysis = true,
     .needs = {{Need::Of::kAll, {"--accumulator"}}, kUse}},
    {.name = "--accumulator",
     .value = "A",
     .section = Section::kSynthesizer,
     .help =
         [] {
           // With A = 8 and N = 16 an accumulator of 200 plays entry 3200 >> 8 = 12; with N = 10
           // it plays 2000 >> 8 = 7. The accumulator stays below 2^A, so the entry stays below N
           // for any length, not only for powers of two.
           return Format(_("the phase accumulator's bits, 1 to {0}: the table's entry played is "
                           "the accumulator times N shifted right by A bits"),
                         analysis::kMostAccumulatorBits);
         },
     .range = {1, analysis::kMostAccumulatorBits},
     .take = [](std::string_view value,
                Given& given) { given.accumulator = static_cast<int>(WholeNumber(value)); },
     .needs_analysis = true,
     .needs = {{Need::Of::kAll, {"--clock"}}, kUse}},
    {.name = "--step",
     .value = "W",
     .section = Section::kSynthesizer,
     .help =
         [] {
           // With A = 8 and W = 12 the gcd with 256 is 4, so the period is 64 clocks. An odd W has
           // the longest one, 2^A clocks, which is what can exceed the limit for a length that is
           // not a power of two.
           return Format(_("the accumulator's step, 1 to 2^A-1. A table of a power-of-two length "
                           "is analysed exactly at any A; one of another length over one whole "
                           "period, 2^A/gcd(W,2^A) clocks, of at most 2^{0}"),
                         analysis::kLongestPeriodBits);
         },
     // Its range follows from --accumulator: checked once both are known.
     .take = [](std::string_view value, Given& given) { given.step = std::string(value); },
     .needs_analysis = true,
     .needs = {kSynthesizer, kShown}},
    {.name = "--frequency",
     .value = "HZ",
     .section = Section::kSynthesizer,
     .help =
         [] {
           // At a clock of 1000 Hz with A = 8, 100 Hz asks for 100 * 256 / 1000 = 25.6, so the
           // step is 26. It gives 101.5625 Hz, which is 1.5625 Hz or 15625 ppm above what was
           // asked.
           return std::string(
               _("instead of --step: the step nearest to HZ*2^A/clock (halfway between two: the "
                 "even one), which the figures show with the frequency it gives and its "
                 "difference from HZ in Hz and ppm; HZ above 0 and below half the clock"));
         },
     .take = [](std::string_view value,
                Given& given) { given.frequency = DecimalNumber("--frequency", value); },
     .needs_analysis = true,
     .needs = {kSynthesizer, kShown},
     .excludes = {"--step"}},
    {.name = "--spurs",
     .value = "K",
     .section = Section::kSynthesizer,
     .help =
         [] {
           // Spurs belong to one step, so the row asks for --step or --frequency; --sfdr, which
           // looks at every step, does not meet that need. --plot does not do either, as the list
           // is part of the report.
           return Format(_("with --report: the K strongest spurs, 1 to {0}, with frequency, level "
                           "in dBc and source: a harmonic of the table itself, or an image of one "
                           "that phase truncation adds"),
                         kMostSpurs);
         },
     .range = {1, kMostSpurs},
     .take = [](std::string_view value,
                Given& given) { given.spurs = static_cast<std::size_t>(WholeNumber(value)); },
     .needs_analysis = true,
     .needs = {kSynthesizer,
               {Need::Of::kAny, {"--step", "--frequency"}},
               {Need::Of::kAll, {"--report"}}}},
    {.name = "--sfdr",
     .value = "DB",
     .section = Section::kSynthesizer,
     .help =
         [] {
           // The placeholders are numbered, so {3}, the last argument, can stand early in the text
           // and a translation can move them all. As an example of the scaling, a formula written
           // for 12 bits whose value is 1000 counts as 1000 * 2^(10-12) = 250 in a candidate of 10
           // bits.
           return Format(
               _("design the table: the smallest power-of-two N, and for it the smallest B, "
                 "whose table keeps the SFDR of every step of the accumulator at DB or more "
                 "(with --quarter: N from {3} up). The formula's values are taken as written for "
                 "--bits (default {0}) and times 2^(B-bits) for B bits, which keeps a wave's "
                 "place in the range. The best candidate of each N weighed is printed (every one "
                 "with --candidates, ROM bits with --quarter those of the quarter) and the chosen "
                 "table is written; a target that no table of up to {1} samples of {2} bits "
                 "reaches is refused with the best figure reached, and nothing is written. Not "
                 "with --samples"),
               formats::TableShape{}.bits, analysis::kMostDesignSamples, analysis::kMostDesignBits,
               analysis::kFewestQuarterSamples);
         },
     .take = [](std::string_view value,
                Given& given) { given.sfdr = DecimalNumber("--sfdr", value); },
     .needs_analysis = true,
     .needs = {kSynthesizer},
     .excludes = {"--samples"},
     .excluded =
         [](std::string_view option, std::string_view other) {
           // Takes the place of the general "do not go together", to say why: N is the result of
           // the design and cannot be given as well.
           return Format(_("{0} chooses the number of samples: {1} does not go with it"), option,
                         other);
         }},
    {.name = "--candidates",
     .value = "",
     .section = Section::kSynthesizer,
     .help =
         [] {
           // Changes the text report only. BestOfEachN picks the lines shown there when the option
           // is absent.
           return std::string(
               _("with --sfdr: every candidate weighed in the printed design, not only the best "
                 "of each N (the JSON report lists every one always)"));
         },
     .take = [](std::string_view, Given& given) { given.options.report.all_candidates = true; },
     .needs_analysis = true,
     .needs = {{Need::Of::kAll, {"--sfdr"}}}},
    {.name = "--help",
     .value = "",
     .section = Section::kProgram,
     .help = [] { return std::string(_("print this text and exit")); },
     .take = [](std::string_view, Given& given) { given.options.action = Options::Action::kHelp; }},
    {.name = "--version",
     .value = "",
     .section = Section::kProgram,
     .help = [] { return std::string(_("print the version and exit")); },
     .take = [](std::string_view,
                Given& given) { given.options.action = Options::Action::kVersion; }},
};

}  // namespace

bool IsWholeNumber(std::string_view text, std::uint64_t lowest, std::uint64_t highest) {
  std::uint64_t value = 0;
  // The digit test is needed because from_chars would read "12x" as 12. A number beyond 64 bits
  // gives an error and so false. Leading zeros are accepted, and both ends belong to the range.
  return IsDigits(text) &&
         std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{} &&
         value >= lowest && value <= highest;
}

bool IsInRange(std::string_view text, const WholeRange& range) {
  // An empty range.word means that the option takes no word; without that test an empty value
  // would match it and pass as valid. With "auto" as the word, "auto" passes and "Auto" does not.
  return (!range.word.empty() && text == range.word) ||
         IsWholeNumber(text, range.lowest, range.highest);
}

std::uint64_t WholeNumber(std::string_view text) {
  std::uint64_t value = 0;
  // The error is dropped and value stays 0 for a text without digits, while "12x" would give 12.
  // Only a text that IsWholeNumber accepted may come here.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string OutOfRange(std::string_view option, std::string_view text, WholeRange range) {
  // Two full sentences instead of an optional piece, so that each can be translated as a whole.
  if (!range.word.empty()) {
    return Format(_("{0} is a whole number from {1} to {2} or {3}, not {4}"), option, range.lowest,
                  range.highest, range.word, Quoted(text));
  }
  return Format(_("{0} is a whole number from {1} to {2}, not {3}"), option, range.lowest,
                range.highest, Quoted(text));
}

std::span<const OptionRow> OptionRows() {
  // A view of the table itself, not a copy. The rows' addresses stay valid to the end of the
  // program, and the relations rely on that: GivenOptions has them as keys and InTableOrder
  // compares them.
  return kRows;
}

const OptionRow* FindOption(std::string_view name) {
  // Names are compared in full, so a shortened "--sam" finds nothing and gives nullptr. The
  // pointer returned is the same one that GivenOptions holds for this option.
  for (const OptionRow& row : kRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

std::string SectionHeading(Section section) {
  // No default case, so that a compiler can warn when a new section has no heading.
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
      // Leaves the switch for the return below it, which gives the function a result on every
      // path.
      break;
  }
  return _("The program:");
}

}  // namespace cli
