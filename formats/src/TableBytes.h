// SPDX-License-Identifier: MIT
#pragma once
// The bytes a table occupies in memory, for the formats that write bytes.

#include <span>
#include <string>

#include "formats/TableFormat.h"

namespace formats {

// One byte a value with 8 bits or fewer, otherwise a little-endian word.
inline std::size_t BytesPerValue(const TableShape& shape) {
  return shape.bits > 8 ? 2 : 1;
}

// The bits of the byte or word that holds a value: 8 or 16.
inline int WordBits(const TableShape& shape) {
  return static_cast<int>(BytesPerValue(shape)) * 8;
}

// A signed value in two's complement of its whole byte or word, sign-extended
// from its B bits: -3 of 12 bits is 0xFFFD, as every reader of int16_t words
// takes it (0x0FFD would be 4093). Unsigned values are the same either way.
inline std::string TableBytes(std::span<const Sample> group, const TableShape& shape) {
  std::string bytes;
  for (const Sample& sample : group) {
    const std::uint32_t value = TwosComplement(sample.value, WordBits(shape));
    bytes += static_cast<char>(value & 0xFF);
    if (BytesPerValue(shape) == 2) bytes += static_cast<char>(value >> 8);
  }
  return bytes;
}

}  // namespace formats
