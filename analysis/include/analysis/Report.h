// SPDX-License-Identifier: MIT
#pragma once
// The figures as a report: what each part holds, and its JSON for
// programs, which has no language. The text for people is the command
// line's, which words it in the run's language.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/Dds.h"
#include "analysis/DdsDesign.h"
#include "analysis/Figures.h"
#include "analysis/InterpolatedDesign.h"

namespace analysis {

// A step chosen for a frequency (StepForFrequency): the frequency asked for,
// and how far the step's own lies from it.
struct AskedFrequency {
  double frequency_hz = 0;
  double difference_hz = 0;
  double difference_ppm = 0;
};

// What a synthesizer plays from the table. figures.spurs are those listed.
struct SynthesizerReport {
  Synthesizer settings;
  DdsFigures figures;
  std::optional<AskedFrequency> asked;
};

// A table designed from an SFDR target (DesignTable), whose candidates of
// B bits took the formula's values, written for `formula_bits`, times
// 2^(B - formula_bits). design.chosen is set.
struct DesignReport {
  double target_sfdr_db = 0;
  int accumulator_bits = 0;
  int formula_bits = 0;
  DdsDesign design;
};

// A table of `samples` samples written as its quarter (QuarterOf): samples
// 1 to samples / 4, with sample 0 and samples / 2 the midpoint.
struct QuarterReport {
  std::size_t samples = 0;
  std::int32_t midpoint = 0;
};

// A synthesizer that interpolates between the `samples` entries of its
// table of `bits` bits (Interpolation.h), with the difference table written
// beside it; with `quarter` both as quarters.
struct InterpolationReport {
  std::size_t samples = 0;
  int bits = 0;
  int fraction_bits = 0;
  int difference_bits = 0;
  bool quarter = false;
  // The played table has 2^played_bits entries: PlayedBits at the
  // synthesizer's accumulator, log2(samples) + fraction_bits without one.
  int played_bits = 0;
};

// An interpolating synthesizer designed from an SFDR target
// (DesignInterpolated), its candidates' values taken as DesignReport's are.
struct InterpolatedDesignReport {
  double target_sfdr_db = 0;
  int accumulator_bits = 0;
  int formula_bits = 0;
  InterpolatedDesign design;
};

// Each part present is reported; a table designed or written as a quarter
// says so before its figures.
struct Report {
  std::optional<TableFigures> table;
  std::optional<SynthesizerReport> synthesizer;
  std::optional<DesignReport> design;
  std::optional<QuarterReport> quarter;
  std::optional<InterpolatedDesignReport> interpolated_design;
  std::optional<InterpolationReport> interpolation;
};

// One object with the keys samples, bits, signed, periods, clamped,
// max_error_lsb, rms_error_lsb, dc, fundamental, thd_db, sfdr_db,
// quantization_snr_db, quantization_sfdr_db (the table), then "dds" {f_out_hz,
// period_samples, sfdr_db, worst_spur_hz, snr_db, clock_hz,
// accumulator_bits, step, frequency_asked_hz, difference_hz,
// difference_ppm, worst_sfdr_db, worst_sfdr_step, worst_snr_db, spurs
// [{bin, frequency_hz, level_dbc, source ("harmonic" or "truncation"),
// harmonic}]}, "design" {target_sfdr_db, accumulator_bits, formula_bits,
// samples, bits, rom_bits, interpolation_bits (null for a plain table),
// candidates [{samples, bits, rom_bits, worst_sfdr_db, worst_sfdr_step,
// worst_snr_db, meets}]}, an interpolating synthesizer's candidates with
// fraction_bits, last_fraction_bits, difference_bits and weighing ("exact",
// "table_bound", "fraction_bound", "truncation_bound", "no_table",
// "difference_too_wide", "played_too_large") too, "quarter" {samples,
// first_sample, last_sample, midpoint} and "interpolation" {fraction_bits,
// difference_bits, difference_samples, played_samples, rom_bits, quarter},
// each when present. Whole numbers
// are exact, 64-bit steps and bins too; other numbers are the shortest text
// that reads back as the same double. JSON has no number for the rest: +inf
// and -inf are the strings "inf" and "-inf" (which Python's float() and most
// readers take), an undefined figure (NaN) and one that does not apply
// (frequency_asked_hz without a frequency asked for, the worst case of a
// table whose length is no power of two) are null. Ends with LF.
std::string ReportJson(const Report& report);

}  // namespace analysis
