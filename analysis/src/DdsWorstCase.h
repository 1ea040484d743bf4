// SPDX-License-Identifier: MIT
#pragma once
// The spectrum of the entries that a short accumulator reaches, and the
// worst case over every step of an accumulator.

#include <complex>
#include <span>
#include <vector>

#include "analysis/Dds.h"

namespace analysis {

// Bins 0 .. P/2 of a table of P entries to bins 0 .. P/4 of every other
// entry: the DFT of those is the mean of the table's aliases,
// U_a = (T_a + T_(a + P/2)) / 2.
void HalveReached(std::vector<std::complex<double>>& reached);
std::vector<std::complex<double>> Halved(std::span<const std::complex<double>> reached);

// `table`: bins 0 .. N/2 of a table of N = 2^table_bits entries.
DdsWorstCase WorstCase(std::span<const std::complex<double>> table, int table_bits,
                       int accumulator_bits);
// The same, halving `table` in place where the other copies half of it.
DdsWorstCase WorstCase(std::vector<std::complex<double>>&& table, int table_bits,
                       int accumulator_bits);

}  // namespace analysis
