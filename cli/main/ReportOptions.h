// SPDX-License-Identifier: MIT
#pragma once
// What the options that ask what a table is worth hold: its figures, what a
// synthesizer plays from it, a table designed for a synthesizer, a picture
// and a sound.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace cli {

// The WAV file's sample rate; a tone lies below half of it.
inline constexpr double kWavRate = 48000;
inline constexpr double kLongestSeconds = 60;
inline constexpr double kDefaultSeconds = 2;
inline constexpr int kMostAccumulatorBits = 64;
// The longest period over which a table whose length is no power of two is
// analysed: 2^24 clocks (analysis::kLongestDdsPeriod).
inline constexpr int kLongestPeriodBits = 24;
inline constexpr std::size_t kMostSpurs = 1000;
// The widest table that --sfdr weighs: B of 1 to 16, the words of the
// converters it chooses for; wider tables are written, not designed.
inline constexpr int kMostDesignBits = 16;
// An interpolating synthesizer's fraction bits F (analysis::kMostFractionBits),
// and the largest table it plays, 2^kMostPlayedBits entries, that is
// analysed or designed (analysis::kMostPlayedBits): N 2^F entries, or
// 2^A for an accumulator of fewer bits.
inline constexpr int kMostFractionBits = 16;
inline constexpr int kMostPlayedBits = 24;

struct DdsOptions {
  double clock_hz = 0;       // --clock, > 0
  int accumulator_bits = 0;  // --accumulator, 1 .. kMostAccumulatorBits
  // --step, or the step nearest to --frequency: 1 .. 2^A - 1; 0 with --sfdr
  // alone, which needs no step.
  std::uint64_t step = 0;
  std::optional<double> frequency_hz;    // --frequency as given
  std::size_t spurs = 0;                 // --spurs, 1 .. kMostSpurs; 0 for no list
  std::optional<double> sfdr_target_db;  // --sfdr: design the table
};

struct ReportOptions {
  enum class Report { kNone, kText, kJson };
  Report report = Report::kNone;  // --report
  // --clock and --accumulator with --step, --frequency or --sfdr; a step
  // needs --report or --plot.
  std::optional<DdsOptions> dds;
  std::string plot;                  // --plot: an SVG file; empty for none
  std::string wav;                   // --wav: a WAV file; empty for none
  double tone_hz = 0;                // --tone, with --wav: 0 < tone < kWavRate / 2
  double seconds = kDefaultSeconds;  // --seconds, with --wav: 0 < seconds <= kLongestSeconds
  // --candidates, with --sfdr: every candidate in the text, not only the best of each N.
  bool all_candidates = false;

  bool Any() const { return report != Report::kNone || !plot.empty() || !wav.empty(); }
  // Whether the synthesizer plays the table: its figures, its spectrum.
  bool Plays() const { return dds && dds->step != 0; }
  bool Designs() const { return dds && dds->sfdr_target_db; }
};

}  // namespace cli
