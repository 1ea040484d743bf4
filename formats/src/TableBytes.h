// SPDX-License-Identifier: MIT
#pragma once
// The bytes a table occupies in memory, for the formats that write bytes.

#include <span>
#include <string>

#include "formats/TableFormat.h"

namespace formats {

// One byte a value with 8 bits or fewer, otherwise a little-endian word;
// signed values in two's complement of shape.bits bits.
inline std::size_t BytesPerValue(const TableShape& shape) {
  return shape.bits > 8 ? 2 : 1;
}

inline std::string TableBytes(std::span<const Sample> group, const TableShape& shape) {
  std::string bytes;
  for (const Sample& sample : group) {
    const std::uint32_t value = TwosComplement(sample.value, shape.bits);
    bytes += static_cast<char>(value & 0xFF);
    if (BytesPerValue(shape) == 2) bytes += static_cast<char>(value >> 8);
  }
  return bytes;
}

}  // namespace formats
