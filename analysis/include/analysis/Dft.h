// SPDX-License-Identifier: MIT
#pragma once
// The DFT of one period of a real signal, X_m = sum x_k e^(-2 pi i k m / N),
// through kissfft in double precision.

#include <complex>
#include <span>
#include <vector>

namespace analysis {

// |X_m|^2 for m = 0 .. N/2 (N/2 rounded down) of the N values `x`; N >= 1.
// Any N: a length whose largest prime factor is large goes through
// Bluestein's chirp-z convolution on power-of-two transforms, so that a prime
// length costs about as much as a power of two instead of N^2.
std::vector<double> HalfPowerSpectrum(std::span<const double> x);

// X_m itself for m = 0 .. N/2, by the same transforms; the other half of a
// real signal's spectrum is X_(N-m) = conj(X_m).
std::vector<std::complex<double>> HalfSpectrum(std::span<const double> x);

}  // namespace analysis
