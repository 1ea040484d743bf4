// SPDX-License-Identifier: MIT
#pragma once
// The table file's output buffer, the same on every host.

#include <cstddef>
#include <span>
#include <string_view>

namespace table {

// Appends `bytes` to the `count` bytes in `buffer`. A write that reaches the
// buffer's end, filling it exactly included, has `hand_over` give the full
// buffer to the system and empty it, then goes on into the empty buffer;
// when `hand_over` returns false (the system's write failed), the rest of
// the write is abandoned.
template <typename HandOver>
void AppendBuffered(std::span<char> buffer, std::size_t& count, std::string_view bytes,
                    HandOver hand_over) {
  while (!bytes.empty()) {
    const std::size_t room = buffer.size() - count;
    const std::size_t part = bytes.size() < room ? bytes.size() : room;
    bytes.copy(buffer.data() + count, part);
    count += part;
    bytes.remove_prefix(part);
    if (count == buffer.size() && !hand_over()) return;
  }
}

}  // namespace table
