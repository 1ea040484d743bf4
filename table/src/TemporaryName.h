// SPDX-License-Identifier: MIT
#pragma once
// The name under which a new file is written beside the file it is to
// replace, the same on every host: "." + the file's name + "." + 16
// lower-case hexadecimal digits. Only files so named are taken for what
// killed runs left behind.

#include <cstddef>
#include <cstdint>
#include <string>

namespace table {

inline constexpr std::size_t kSuffixDigits = 16;

// The digits are those of `random`.
template <typename Char>
std::basic_string<Char> TemporaryName(const std::basic_string<Char>& name, std::uint64_t random) {
  std::basic_string<Char> temporary(name.size() + 2 + kSuffixDigits, Char{'.'});
  name.copy(temporary.data() + 1, name.size());
  for (std::size_t i = temporary.size(); i > name.size() + 2; --i, random >>= 4) {
    temporary[i - 1] = static_cast<Char>("0123456789abcdef"[random & 15]);
  }
  return temporary;
}

template <typename Char>
bool IsTemporaryName(const std::basic_string<Char>& candidate,
                     const std::basic_string<Char>& name) {
  const std::size_t prefix = name.size() + 2;
  if (candidate.size() != prefix + kSuffixDigits || candidate.front() != Char{'.'} ||
      candidate.compare(1, name.size(), name) != 0 || candidate[prefix - 1] != Char{'.'}) {
    return false;
  }
  for (std::size_t i = prefix; i < candidate.size(); ++i) {
    const Char c = candidate[i];
    if (!((c >= Char{'0'} && c <= Char{'9'}) || (c >= Char{'a'} && c <= Char{'f'}))) return false;
  }
  return true;
}

}  // namespace table
