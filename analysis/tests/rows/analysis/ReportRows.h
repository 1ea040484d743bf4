// SPDX-License-Identifier: MIT
#pragma once
// Reports with figures made up, which the report's JSON (analysis/) and its
// text (cli/) are tested with.

#include <limits>
#include <optional>
#include <utility>

#include "analysis/Report.h"

namespace analysis::report_rows {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// A synthesizer of a 16-bit accumulator at step 1.
inline SynthesizerReport Synthesizer(double f_out_hz, int period_bits, double sfdr_db,
                                     std::optional<double> worst_spur_hz) {
  SynthesizerReport synthesizer;
  synthesizer.settings = {960000, 16, 1};
  DdsFigures& figures = synthesizer.figures;
  figures.f_out_hz = f_out_hz;
  figures.period_bits = period_bits;
  figures.sfdr_db = sfdr_db;
  figures.worst_spur_hz = worst_spur_hz;
  figures.snr_db = 38.5;
  return synthesizer;
}

// A table of 256 unsigned 8-bit samples, an infinite and an undefined
// figure among its own.
inline TableFigures Sample() {
  TableFigures figures;
  figures.shape = {256, 8, false};
  figures.clamped = 3;
  figures.max_error_lsb = 0.5;
  figures.rms_error_lsb = 0.25;
  figures.dc = 127.5;
  figures.fundamental = 127;
  figures.thd_db = -kInfinity;
  figures.sfdr_db = kInfinity;
  figures.quantization_snr_db = 49.5;
  figures.quantization_sfdr_db = kUndefined;
  return figures;
}

inline Report Of(const TableFigures& table, std::optional<SynthesizerReport> synthesizer = {}) {
  return {table, std::move(synthesizer), {}, {}, {}, {}};
}

// A design for 60 dB at a 32-bit accumulator: a silent candidate, one that
// falls short, and the chosen one.
inline DesignReport Design() {
  DesignReport design{60, 32, 8, {}};
  design.design.weighed = {{2, 1, 2, kUndefined, 0, kUndefined, false},
                           {2, 2, 4, 9.5, 1, 9.25, false},
                           {1024, 12, 12288, 61.13, 4194304, 59.75, true}};
  design.design.chosen = 2;
  design.design.best = 2;
  return design;
}

}  // namespace analysis::report_rows
