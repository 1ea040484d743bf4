// SPDX-License-Identifier: MIT
#pragma once
// Byte sequences as text, sixteen to a line behind the number of the first,
// so that a failed comparison shows a line diff of exactly the bytes that differ.

#include <fmt/format.h>

#include <string>
#include <vector>

namespace examples {

template <typename Bytes>
std::string Listing(const Bytes& bytes) {
  std::string text;
  int k = 0;
  for (const auto byte : bytes) {
    if (k % 16 == 0) text += fmt::format("{}{}:", k == 0 ? "" : "\n", k);
    text += fmt::format(" {}", static_cast<int>(byte));
    ++k;
  }
  return text + "\n";
}

}  // namespace examples
