// SPDX-License-Identifier: MIT
#pragma once
// The spectrum of the entries that a short accumulator reaches, and the
// worst case over every step of an accumulator.

#include <complex>
#include <span>
#include <vector>

#include "analysis/Dds.h"

namespace analysis {

// T_a (a = 0 .. n/2) of a table of n = 2^k entries, given as its bins
// 0 .. N/2 with N = 2^(k + halvings): the table of every 2^halvings-th
// entry, whose DFT is the mean of T's aliases, U_a = (T_a + T_(a+n)) / 2
// for each halving.
std::vector<std::complex<double>> ReachedSpectrum(std::span<const std::complex<double>> table,
                                                  int halvings);

// `table`: bins 0 .. N/2 of a table of N = 2^table_bits entries.
DdsWorstCase WorstCase(std::span<const std::complex<double>> table, int table_bits,
                       int accumulator_bits);

}  // namespace analysis
