// SPDX-License-Identifier: MIT
#pragma once
// How far a table is from its formula and what its rounding adds, over one
// period. With e_k = t_k - y_k, T_m and E_m the DFTs of t and e, P_m = |T_m|^2
// and harmonics m = 2 .. N/2 (N/2 rounded down):

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/TableFormat.h"

namespace analysis {

struct TableFigures {
  formats::TableShape shape;
  // Samples whose formula value lay outside Lowest() .. Highest().
  std::size_t clamped = 0;
  // max |e_k| and sqrt(mean e_k^2), in steps of the table (LSB).
  double max_error_lsb = 0;
  double rms_error_lsb = 0;
  // mean t_k
  double dc = 0;
  // 2 |T_1| / N: the amplitude of the first harmonic.
  double fundamental = 0;
  // 10 log10(sum P_m / P_1); -inf when there is no harmonic bin (N < 4).
  double thd_db = 0;
  // 10 log10(P_1 / max P_m); +inf when there is no harmonic bin.
  double sfdr_db = 0;
  // 10 log10(mean (y_k - mean y)^2 / mean e_k^2); +inf when the rounding is exact.
  double quantization_snr_db = 0;
  // 10 log10(P_1 / max |E_m|^2): the largest spur that the rounding added.
  double quantization_sfdr_db = 0;
};

// y_k is formula[k] (the formula's value, unrounded) limited to Lowest() ..
// Highest(). Every dB figure follows Decibels. values.size() ==
// formula.size() == shape.samples.
TableFigures AnalyseTable(const formats::TableShape& shape, std::span<const std::int32_t> values,
                          std::span<const long double> formula);

// 10 log10(numerator / denominator), with the limits a report shows: x/0 is
// +inf, 0/x is -inf, 0/0 is NaN.
double Decibels(long double numerator, long double denominator);

}  // namespace analysis
