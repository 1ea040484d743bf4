// SPDX-License-Identifier: MIT
#include "analysis/Figures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/Dft.h"

namespace analysis {
namespace {

// The strongest bin of 1 .. N/2, the first of equals; bin 1 when all are
// silent, as for a constant table.
std::size_t StrongestBin(const std::vector<double>& power) {
  std::size_t strongest = 1;
  for (std::size_t m = 2; m < power.size(); ++m) {
    if (power[m] > power[strongest]) strongest = m;
  }
  return strongest;
}

// The largest power of bins 1 .. N/2 other than the fundamental's.
double LargestSpur(const std::vector<double>& power, std::size_t fundamental) {
  double largest = 0;
  for (std::size_t m = 1; m < power.size(); ++m) {
    if (m != fundamental) largest = std::max(largest, power[m]);
  }
  return largest;
}

// The summed power of the harmonics: bins 2k, 3k, ... up to N/2.
long double HarmonicPower(const std::vector<double>& power, std::size_t fundamental) {
  long double sum = 0;
  for (std::size_t m = 2 * fundamental; m < power.size(); m += fundamental) sum += power[m];
  return sum;
}

}  // namespace

double Decibels(long double numerator, long double denominator) {
  if (denominator == 0) {
    return numerator == 0 ? std::numeric_limits<double>::quiet_NaN()
                          : std::numeric_limits<double>::infinity();
  }
  if (numerator == 0) return -std::numeric_limits<double>::infinity();
  // log10 of a double: the C library's long double logarithm would run on the
  // x87 unit, which Intel and AMD round differently.
  return 10 * std::log10(static_cast<double>(numerator / denominator));
}

TableFigures AnalyseTable(const formats::TableShape& shape, std::span<const std::int32_t> values,
                          std::span<const long double> formula) {
  const std::size_t n = values.size();
  const long double lowest = shape.Lowest(), highest = shape.Highest();
  TableFigures figures;
  figures.shape = shape;

  std::vector<long double> exact(n);
  long double exact_sum = 0, value_sum = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (formula[k] < lowest || formula[k] > highest) ++figures.clamped;
    exact[k] = std::clamp(formula[k], lowest, highest);
    exact_sum += exact[k];
    value_sum += values[k];
  }
  const long double exact_mean = exact_sum / static_cast<long double>(n);

  std::vector<double> table(n), error(n);
  long double error_squares = 0, signal_squares = 0, max_error = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const long double e = values[k] - exact[k];
    table[k] = values[k];
    error[k] = static_cast<double>(e);
    max_error = std::max(max_error, std::fabs(e));
    error_squares += e * e;
    signal_squares += (exact[k] - exact_mean) * (exact[k] - exact_mean);
  }
  const long double count = static_cast<long double>(n);
  figures.max_error_lsb = static_cast<double>(max_error);
  figures.rms_error_lsb = std::sqrt(static_cast<double>(error_squares / count));
  figures.dc = static_cast<double>(value_sum / count);

  const std::vector<double> power = HalfPowerSpectrum(table);
  const std::size_t k = StrongestBin(power);
  figures.periods = k;
  figures.fundamental = 2 * std::sqrt(power[k]) / static_cast<double>(n);
  figures.thd_db = Decibels(HarmonicPower(power, k), power[k]);
  figures.sfdr_db = Decibels(power[k], LargestSpur(power, k));
  figures.quantization_snr_db = Decibels(signal_squares / count, error_squares / count);
  figures.quantization_sfdr_db = Decibels(power[k], LargestSpur(HalfPowerSpectrum(error), k));
  return figures;
}

}  // namespace analysis
