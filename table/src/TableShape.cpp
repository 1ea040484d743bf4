// SPDX-License-Identifier: MIT
#include "table/TableFormat.h"

namespace table {

// Gives the range of a sample: 8 bits make -128 to 127 signed, 0 to 255 unsigned.
std::int32_t TableShape::Lowest() const {
  return is_signed ? -(std::int32_t{1} << (bits - 1)) : 0;
}

std::int32_t TableShape::Highest() const {
  return is_signed ? (std::int32_t{1} << (bits - 1)) - 1 : (std::int32_t{1} << bits) - 1;
}

}  // namespace table
