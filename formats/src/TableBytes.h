// SPDX-License-Identifier: MIT
#pragma once
// The bytes a table occupies in memory, for the formats that write bytes.

#include <span>
#include <string>

#include "formats/TableFormat.h"

namespace formats {

// The smallest of 1, 2 or 4 bytes that holds a value: the sizes of C's
// fixed-width types, which a program reads the table with.
inline std::size_t BytesPerValue(const TableShape& shape) {
  static_assert(kMostBits <= 32, "every value fits 4 bytes");
  return shape.bits > 16 ? 4 : shape.bits > 8 ? 2 : 1;
}

// The bits of the byte or word that holds a value: 8, 16 or 32.
inline int WordBits(const TableShape& shape) {
  return static_cast<int>(BytesPerValue(shape)) * 8;
}

// A signed value in two's complement of its whole byte or word, sign-extended
// from its B bits: -3 of 12 bits is 0xFFFD, as every reader of int16_t words
// takes it (0x0FFD would be 4093). Unsigned values are the same either way.
// Words are little-endian.
inline std::string TableBytes(std::span<const Sample> group, const TableShape& shape) {
  const std::size_t width = BytesPerValue(shape);
  std::string bytes;
  bytes.reserve(group.size() * width);
  for (const Sample& sample : group) {
    const std::uint32_t value = TwosComplement(sample.value, WordBits(shape));
    for (std::size_t i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  return bytes;
}

}  // namespace formats
