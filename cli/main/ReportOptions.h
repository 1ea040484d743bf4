// SPDX-License-Identifier: MIT
#pragma once
// The options that ask what a table is worth: its figures, what a
// synthesizer plays from it, a picture and a sound. Apart from Options, so
// that each part of the command line has its own file.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

struct DdsOptions {
  double clock_hz = 0;       // --clock, > 0
  int accumulator_bits = 0;  // --accumulator, 1 .. 32
  std::uint32_t step = 0;    // --step, 1 .. 2^A - 1; the period at most 2^24
};

struct ReportOptions {
  enum class Report { kNone, kText, kJson };
  Report report = Report::kNone;  // --report
  std::optional<DdsOptions> dds;  // needs --report
  std::string plot;               // --plot: an SVG file; empty for none
  std::string wav;                // --wav: a WAV file; empty for none
  double tone_hz = 0;             // --tone, with --wav: 0 < tone < 24000
  double seconds = 2;             // --seconds, with --wav: 0 < seconds <= 60

  bool Any() const { return report != Report::kNone || !plot.empty() || !wav.empty(); }
};

// Whether `key` ("--report", "--plot", …) is one of these options.
bool IsReportOption(std::string_view key);

// The options given, by name, with their values, checked. Throws UsageError,
// also when this build of the program lacks the analysis.
ReportOptions CheckedReportOptions(const std::map<std::string_view, std::string>& given);

}  // namespace cli
