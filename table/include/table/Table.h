// SPDX-License-Identifier: MIT
#pragma once
// The 256 sample bytes of one period, indexed by sample number: what a request
// computes, the table file holds and the plot draws.

#include <array>
#include <cstdint>

namespace table {

using Table = std::array<std::uint8_t, 256>;

}  // namespace table
