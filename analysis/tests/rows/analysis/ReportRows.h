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

}  // namespace analysis::report_rows
