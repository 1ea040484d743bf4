// SPDX-License-Identifier: MIT
#include "analysis/Dft.h"

#include <cstddef>
#include <cstdint>
#include <kissfft.hh>
#include <numbers>

namespace analysis {
namespace {

using Complex = std::complex<double>;

// kissfft splits a length into radix-2..5 stages and one generic stage per
// other prime p, which costs p operations per point: fine for small p, N^2
// for a prime N (65521: about a minute).
constexpr std::size_t kLargestDirectFactor = 64;

std::size_t LargestPrimeFactor(std::size_t n) {
  std::size_t largest = 1;
  for (std::size_t p = 2; p * p <= n; ++p) {
    while (n % p == 0) {
      largest = p;
      n /= p;
    }
  }
  return n > 1 ? n : largest;
}

std::vector<Complex> DirectTransform(std::span<const Complex> x) {
  std::vector<Complex> out(x.size());
  kissfft<double>(x.size(), false).transform(x.data(), out.data());
  return out;
}

// Bluestein: k m = (k^2 + m^2 - (m - k)^2) / 2 turns the DFT into a
// convolution with the chirp c_j = e^(-pi i j^2 / N), done with power-of-two
// transforms of at least 2N - 1 points. j^2 is reduced modulo 2N in integers
// first, so the chirp's angles stay exact to the last bit for every j.
std::vector<Complex> ChirpTransform(std::span<const Complex> x) {
  const std::size_t n = x.size();
  std::size_t size = 1;
  while (size < 2 * n - 1) size *= 2;
  std::vector<Complex> chirp(n);
  for (std::size_t j = 0; j < n; ++j) {
    const std::uint64_t square = (std::uint64_t{j} * j) % (2 * std::uint64_t{n});
    chirp[j] =
        std::polar(1.0, -std::numbers::pi * static_cast<double>(square) / static_cast<double>(n));
  }
  std::vector<Complex> a(size), b(size);
  for (std::size_t k = 0; k < n; ++k) a[k] = x[k] * chirp[k];
  b[0] = std::conj(chirp[0]);
  for (std::size_t j = 1; j < n; ++j) b[j] = b[size - j] = std::conj(chirp[j]);
  // One plan for all three: the inverse transform of y is the conjugate of
  // the forward transform of y's conjugate.
  const kissfft<double> forward(size, false);
  std::vector<Complex> fa(size), fb(size);
  forward.transform(a.data(), fa.data());
  forward.transform(b.data(), fb.data());
  for (std::size_t m = 0; m < size; ++m) fa[m] = std::conj(fa[m] * fb[m]);
  forward.transform(fa.data(), a.data());
  std::vector<Complex> out(n);
  const double scale = 1.0 / static_cast<double>(size);
  for (std::size_t m = 0; m < n; ++m) out[m] = std::conj(a[m]) * chirp[m] * scale;
  return out;
}

std::vector<Complex> ComplexTransform(std::span<const Complex> x) {
  return LargestPrimeFactor(x.size()) <= kLargestDirectFactor ? DirectTransform(x)
                                                              : ChirpTransform(x);
}

// out(m, X_m) for m = 0 .. N/2, straight from the transform's own output.
template <typename Out>
void ForHalfSpectrum(std::span<const double> x, Out out) {
  const std::size_t n = x.size();
  if (n % 2 == 0 && LargestPrimeFactor(n / 2) <= kLargestDirectFactor) {
    // kissfft's real transform: N/2 complex points, with X_0 packed into the
    // first bin's real component and X_(N/2) into its imaginary one.
    std::vector<Complex> packed(n / 2);
    kissfft<double>(n / 2, false).transform_real(x.data(), packed.data());
    out(0, packed[0].real());
    out(n / 2, packed[0].imag());
    for (std::size_t m = 1; m < n / 2; ++m) out(m, packed[m]);
    return;
  }
  const std::vector<Complex> full = ComplexTransform(std::vector<Complex>(x.begin(), x.end()));
  for (std::size_t m = 0; m <= n / 2; ++m) out(m, full[m]);
}

}  // namespace

std::vector<Complex> HalfSpectrum(std::span<const double> x) {
  const std::size_t n = x.size();
  if (n % 2 == 0 && LargestPrimeFactor(n / 2) <= kLargestDirectFactor) {
    // Unpacked where kissfft packs it, with room for X_(N/2): a large
    // transform's memory is fresh pages, each a fault to touch.
    std::vector<Complex> half;
    half.reserve(n / 2 + 1);
    half.resize(n / 2);
    kissfft<double>(n / 2, false).transform_real(x.data(), half.data());
    half.emplace_back(half[0].imag());
    half[0] = half[0].real();
    return half;
  }
  std::vector<Complex> half(n / 2 + 1);
  ForHalfSpectrum(x, [&](std::size_t m, Complex value) { half[m] = value; });
  return half;
}

std::vector<double> HalfPowerSpectrum(std::span<const double> x) {
  std::vector<double> power(x.size() / 2 + 1);
  ForHalfSpectrum(x, [&](std::size_t m, Complex value) { power[m] = std::norm(value); });
  return power;
}

}  // namespace analysis
