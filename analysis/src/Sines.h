// SPDX-License-Identifier: MIT
#pragma once
// Many sines of multiples of one small angle, cheaper than a call each.

#include <cstddef>
#include <vector>

namespace analysis {

// sin(pi i / 2^bits) for i = 0 .. count - 1; every angle at most pi/2
// (count - 1 <= 2^(bits-1)). Each comes from sin(x + y) = sin x cos y +
// cos x sin y over two tables of about sqrt(count) entries: all four terms
// are >= 0 there, so nothing cancels and each sine is within a few ulp.
std::vector<double> SinesOfMultiples(int bits, std::size_t count);

// sin(pi i / 2^bits) by itself, for any i up to 2^(bits-1).
double SineOfMultiple(int bits, unsigned long long i);

}  // namespace analysis
