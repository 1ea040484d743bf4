// SPDX-License-Identifier: MIT
#pragma once
// What a synthesizer plays from the table: an A-bit phase accumulator
// advanced by W at every clock, its top bits (scaled to N) picking the entry,
// s_n = t[(phi_n N) >> A] with phi_n = n W mod 2^A.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace analysis {

struct DdsSettings {
  double clock_hz = 0;       // > 0, finite
  int accumulator_bits = 0;  // A: 1 .. 32
  std::uint32_t step = 0;    // W: 1 .. 2^A - 1
};

// The longest period AnalyseDds takes.
constexpr std::uint64_t kLongestDdsPeriod = std::uint64_t{1} << 24;

// 2^A / gcd(W, 2^A): after that many clocks the accumulator is back at zero.
std::uint64_t DdsPeriod(int accumulator_bits, std::uint32_t step);

struct DdsFigures {
  double f_out_hz = 0;               // clock W / 2^A
  std::uint64_t period_samples = 0;  // DdsPeriod
  // Over one period: the fundamental's bin over the largest other bin of
  // 1 .. P/2; +inf when there is none (P = 2), NaN for silence.
  double sfdr_db = 0;
  std::optional<double> worst_spur_hz;  // that bin times clock / P; none when no other bin
};

// The figures of `values` played with `dds`; the period must not exceed
// kLongestDdsPeriod. The fundamental is at bin P W / 2^A, or at its alias
// P - P W / 2^A when the tone lies above half the clock.
DdsFigures AnalyseDds(const DdsSettings& dds, std::span<const std::int32_t> values);

}  // namespace analysis
