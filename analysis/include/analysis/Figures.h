// SPDX-License-Identifier: MIT
#pragma once
// How far a table is from its formula and what its rounding adds. With e_k =
// t_k - y_k, T_m and E_m the DFTs of t and e, P_m = |T_m|^2 for bins m = 1 ..
// N/2 (N/2 rounded down), the fundamental is the strongest bin K: the table
// holds K periods of its signal (the first of equal bins; 1 for a silent
// table). Its harmonics are bins 2K, 3K, ... up to N/2; every other bin is a
// spur.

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
  // K: the periods of the signal in the table.
  std::size_t periods = 1;
  // 2 |T_K| / N: the amplitude of the fundamental.
  double fundamental = 0;
  // 10 log10(sum of the harmonics' P_m / P_K); -inf when there is no harmonic
  // bin (2K > N/2).
  double thd_db = 0;
  // 10 log10(P_K / max P_m over the bins other than K); +inf when they are silent.
  double sfdr_db = 0;
  // 10 log10(mean (y_k - mean y)^2 / mean e_k^2); +inf when the rounding is exact.
  double quantization_snr_db = 0;
  // 10 log10(P_K / max |E_m|^2 over m other than K): the largest spur that the
  // rounding added.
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
