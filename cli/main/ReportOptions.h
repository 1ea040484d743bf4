// SPDX-License-Identifier: MIT
#pragma once
// What the options that ask what a table is worth hold: its figures, what a
// synthesizer plays from it, a picture and a sound.

#include <cstdint>
#include <optional>
#include <string>

namespace cli {

// The WAV file's sample rate; a tone lies below half of it.
inline constexpr double kWavRate = 48000;
inline constexpr double kLongestSeconds = 60;
inline constexpr double kDefaultSeconds = 2;
inline constexpr int kMostAccumulatorBits = 32;
// The longest period that the synthesizer's analysis takes: 2^24 clocks.
inline constexpr int kLongestPeriodBits = 24;

struct DdsOptions {
  double clock_hz = 0;       // --clock, > 0
  int accumulator_bits = 0;  // --accumulator, 1 .. kMostAccumulatorBits
  std::uint32_t step = 0;    // --step, 1 .. 2^A - 1; the period at most 2^kLongestPeriodBits
};

struct ReportOptions {
  enum class Report { kNone, kText, kJson };
  Report report = Report::kNone;     // --report
  std::optional<DdsOptions> dds;     // needs --report
  std::string plot;                  // --plot: an SVG file; empty for none
  std::string wav;                   // --wav: a WAV file; empty for none
  double tone_hz = 0;                // --tone, with --wav: 0 < tone < kWavRate / 2
  double seconds = kDefaultSeconds;  // --seconds, with --wav: 0 < seconds <= kLongestSeconds

  bool Any() const { return report != Report::kNone || !plot.empty() || !wav.empty(); }
};

}  // namespace cli
