// SPDX-License-Identifier: MIT
#pragma once
// What a table is and how an output format writes it, piece by piece, so
// that a table of any size goes to its file while it is sampled.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace formats {

// What a table may be: kFewestSamples .. kMostSamples values of kFewestBits ..
// kMostBits bits. 24 bits is the widest converter a synthesizer feeds; every
// value path (the six-byte real's 40 bits, the formats' 4-byte words) holds
// such a value exactly.
inline constexpr std::size_t kFewestSamples = 2;
inline constexpr std::size_t kMostSamples = 65536;
inline constexpr int kFewestBits = 1;
inline constexpr int kMostBits = 24;

// What a table is: how many samples, how many bits a value, signed or not.
// Plain values, so that any caller can hand its own table over.
struct TableShape {
  std::size_t samples = 256;  // kFewestSamples .. kMostSamples
  int bits = 8;               // kFewestBits .. kMostBits
  bool is_signed = false;
  // The value range: 0 .. 2^bits - 1, or -2^(bits-1) .. 2^(bits-1) - 1.
  std::int32_t Lowest() const { return is_signed ? -(std::int32_t{1} << (bits - 1)) : 0; }
  std::int32_t Highest() const {
    return is_signed ? (std::int32_t{1} << (bits - 1)) - 1 : (std::int32_t{1} << bits) - 1;
  }
};

// One sample: its position X (a six-byte real of the request, exact in a
// double), the formula's value there (unrounded, as the evaluator gave it,
// before narrowing), and the table value.
struct Sample {
  double x;
  long double f;
  std::int32_t value;
};

// One output format. The request samples the table once and hands the text
// pieces to the file (or standard output) as they come: Head, then Values for
// each run of at most GroupSize() samples (the last run may be shorter), then
// Tail. `first` is the index of group[0].
class TableFormat {
 public:
  virtual ~TableFormat() = default;
  virtual std::string Head(std::u16string_view title, const TableShape& shape) const = 0;
  virtual std::string Values(std::span<const Sample> group, std::size_t first,
                             const TableShape& shape) const = 0;
  virtual std::string Tail(const TableShape& shape) const = 0;
  virtual std::size_t GroupSize() const { return kValuesPerLine; }
  static constexpr std::size_t kValuesPerLine = 16;
};

// `value` as the `bits` (1 to 32) low bits of its two's complement, for the
// formats that have no sign: -1 with 12 bits is 0xFFF.
inline std::uint32_t TwosComplement(std::int32_t value, int bits) {
  return static_cast<std::uint32_t>(value) & (~std::uint32_t{0} >> (32 - bits));
}

}  // namespace formats
