// SPDX-License-Identifier: MIT
#pragma once
// What the options that ask what a table is worth hold: its figures, what a
// synthesizer plays from it, a table designed for a synthesizer, a picture
// and a sound.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/Limits.h"

namespace cli {

// The tone's length, --seconds.
inline constexpr double kLongestSeconds = 60;
inline constexpr double kDefaultSeconds = 2;
// --spurs: the most spurs listed.
inline constexpr std::size_t kMostSpurs = 1000;

// The synthesizer's options: what plays the table, what is asked of it.
struct SynthesizerOptions {
  double clock_hz = 0;       // --clock, > 0
  int accumulator_bits = 0;  // --accumulator, 1 .. analysis::kMostAccumulatorBits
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
  std::optional<SynthesizerOptions> dds;
  std::string plot;                  // --plot: an SVG file; empty for none
  std::string wav;                   // --wav: a WAV file; empty for none
  double tone_hz = 0;                // --tone, with --wav: 0 < tone < analysis::kWavRate / 2
  double seconds = kDefaultSeconds;  // --seconds, with --wav: 0 < seconds <= kLongestSeconds
  // --candidates, with --sfdr: every candidate in the text, not only the best of each N.
  bool all_candidates = false;

  bool Any() const { return report != Report::kNone || !plot.empty() || !wav.empty(); }
  // Whether the synthesizer plays the table: its figures, its spectrum.
  bool Plays() const { return dds && dds->step != 0; }
  bool Designs() const { return dds && dds->sfdr_target_db; }
};

}  // namespace cli
