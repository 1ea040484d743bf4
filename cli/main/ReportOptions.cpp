// SPDX-License-Identifier: MIT
#include "ReportOptions.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "Options.h"

namespace cli {
namespace {

// The WAV file's rate, and the tone's limit at half of it.
constexpr double kWavRate = 48000;
constexpr double kLongestSeconds = 60;
// The longest repetition accepted for analysis, in clocks: 2^24 = 16777216. DdsOf enforces it.
constexpr std::uint64_t kLongestPeriod = std::uint64_t{1} << 24;

// IsReportOption answers from this list, while Checked looks the same names up in its map: an
// option added to one needs the other.
const std::string_view kReportOptions[] = {"--report", "--clock", "--accumulator", "--step",
                                           "--plot",   "--wav",   "--tone",        "--seconds"};

// Needed before std::from_chars, which would take a minus sign by itself. Empty text is refused.
bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits, optionally a point and more digits: no sign, exponent or comma, so
// that a value reads the same in every locale and shell.
double DecimalNumber(std::string_view option, std::string_view text) {
  const std::size_t point = text.find('.');
  // Digits are required on both sides of the point: "12.5" passes, while "12.", ".5", "1e3" and
  // "1.2.3" do not.
  const bool valid = IsDigits(text.substr(0, point)) &&
                     (point == std::string_view::npos || IsDigits(text.substr(point + 1)));
  double value = 0;
  if (!valid || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{} ||
      !std::isfinite(value)) {
    throw UsageError(std::string(option) + " takes a decimal number like 1000 or 12.5, not " +
                     Quoted(text));
  }
  return value;
}

// Both limits are included. A number too large for 64 bits is reported by std::from_chars and
// refused, not wrapped; leading zeros are accepted.
std::uint64_t WholeNumber(std::string_view option, std::string_view text, std::uint64_t lowest,
                          std::uint64_t highest) {
  std::uint64_t value = 0;
  if (!IsDigits(text) ||
      std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{} ||
      value < lowest || value > highest) {
    throw UsageError(std::string(option) + " takes a whole number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest) + ", not " + Quoted(text));
  }
  return value;
}

// "-" is refused, so the picture and the sound cannot go to standard output this way.
std::string FileName(std::string_view option, const std::string& text) {
  if (text.empty() || text == "-") throw UsageError(std::string(option) + " needs a file name");
  return text;
}

// All three options must be in `given`, or at() throws std::out_of_range; Checked makes sure of
// it. The accumulator is read before the step, whose range depends on it.
DdsOptions DdsOf(const std::map<std::string_view, std::string>& given) {
  DdsOptions dds;
  dds.clock_hz = DecimalNumber("--clock", given.at("--clock"));
  if (dds.clock_hz <= 0) throw UsageError("--clock must be above 0 Hz");
  dds.accumulator_bits =
      static_cast<int>(WholeNumber("--accumulator", given.at("--accumulator"), 1, 32));
  // With 12 bits the step runs from 1 to 4095. The shift is done in 64 bits because 32 accumulator
  // bits would overflow a 32-bit one; the largest step, 2^32 - 1, still fits its type. A step of
  // at least 1 also keeps the bit count below under 32.
  dds.step = static_cast<std::uint32_t>(
      WholeNumber("--step", given.at("--step"), 1, (std::uint64_t{1} << dds.accumulator_bits) - 1));
  // The period is 2^A / gcd(W, 2^A), and gcd(W, 2^A) is W's lowest set bit.
  const std::uint64_t period =
      (std::uint64_t{1} << dds.accumulator_bits) >> std::countr_zero(dds.step);
  // With 32 bits, step 256 repeats after 2^32 / 2^8 = 2^24 clocks and passes; step 128 needs 2^25
  // and is refused.
  if (period > kLongestPeriod) {
    throw UsageError("--accumulator " + std::to_string(dds.accumulator_bits) + " with --step " +
                     std::to_string(dds.step) + " repeats only after " + std::to_string(period) +
                     " clocks; at most 2^24 (16777216) can be analysed");
  }
  return dds;
}

// Called only when MORVANE_ANALYSIS is defined, hence the attribute. Combinations are checked
// before the values they guard, so that each at() finds its key.
[[maybe_unused]] ReportOptions Checked(const std::map<std::string_view, std::string>& given) {
  ReportOptions options;
  const auto has = [&given](std::string_view option) { return given.contains(option); };
  if (has("--report")) {
    const std::string& report = given.at("--report");
    if (report != "text" && report != "json") {
      throw UsageError("--report is text or json, not " + Quoted(report));
    }
    options.report = report == "text" ? ReportOptions::Report::kText : ReportOptions::Report::kJson;
  }
  // Counts the options present: 0 leaves `dds` unset, 3 is complete, and 1 or 2 is an error.
  const int dds_given = has("--clock") + has("--accumulator") + has("--step");
  if (dds_given != 0) {
    if (dds_given != 3) throw UsageError("--clock, --accumulator and --step go together");
    if (!has("--report")) throw UsageError("--clock, --accumulator and --step need --report");
    options.dds = DdsOf(given);
  }
  if (has("--plot")) options.plot = FileName("--plot", given.at("--plot"));
  // True when exactly one of the two is given.
  if (has("--wav") != has("--tone")) throw UsageError("--wav and --tone go together");
  if (has("--seconds") && !has("--wav")) throw UsageError("--seconds needs --wav");
  if (has("--wav")) {
    options.wav = FileName("--wav", given.at("--wav"));
    options.tone_hz = DecimalNumber("--tone", given.at("--tone"));
    if (options.tone_hz <= 0 || options.tone_hz >= kWavRate / 2) {
      throw UsageError("--tone must lie above 0 and below 24000 Hz (half the WAV file's 48000 Hz)");
    }
    // The phase step for this tone is tone * 2^32 / 48000, rounded. At 0.000005 Hz it is about
    // 0.45 and rounds to 0, a phase that would never advance; 0.00001 Hz gives about 0.89, so 1.
    if (std::llround(std::ldexp(options.tone_hz, 32) / kWavRate) == 0) {
      throw UsageError("--tone " + given.at("--tone") + " is too low for a 32-bit accumulator");
    }
    if (has("--seconds")) {
      options.seconds = DecimalNumber("--seconds", given.at("--seconds"));
      if (options.seconds <= 0 || options.seconds > kLongestSeconds) {
        throw UsageError("--seconds must lie above 0 and at most 60");
      }
    }
  }
  return options;
}

}  // namespace

// Compares the whole key: "--report=json" must be split at its "=" before it is asked about.
bool IsReportOption(std::string_view key) {
  return std::find(std::begin(kReportOptions), std::end(kReportOptions), key) !=
         std::end(kReportOptions);
}

ReportOptions CheckedReportOptions(const std::map<std::string_view, std::string>& given) {
  // Comes before the build check, so that a run without these options works in a build without
  // analysis too.
  if (given.empty()) return {};
#ifndef MORVANE_ANALYSIS
  // Names the first key in the map's sorted order, not the first on the command line.
  throw UsageError(std::string(given.begin()->first) +
                   ": this build of morvane-table has no table analysis (kissfft and libsndfile "
                   "were missing)");
#else
  return Checked(given);
#endif
}

}  // namespace cli
