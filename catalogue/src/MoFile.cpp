// SPDX-License-Identifier: MIT
#include "MoFile.h"

#include <cstdint>

namespace catalogue {

std::optional<Entries> ParsedMo(const std::string& bytes) {
  // A magic number that also tells the byte order, the number of strings,
  // and two tables of (length, offset) for the originals and the translations.
  const auto word = [&bytes](std::size_t at, bool swapped) -> std::optional<std::uint32_t> {
    if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint8_t>(bytes[at + (swapped ? 3 - i : i)]);
      value |= std::uint32_t{byte} << (8 * i);
    }
    return value;
  };
  constexpr std::uint32_t kMagic = 0x950412DE;
  const std::optional<std::uint32_t> magic = word(0, false);
  if (!magic || (*magic != kMagic && *magic != 0xDE120495)) return std::nullopt;
  const bool swapped = *magic != kMagic;
  const auto count = word(8, swapped), originals = word(12, swapped),
             translations = word(16, swapped);
  if (!count || !originals || !translations) return std::nullopt;
  const auto string_at = [&](std::uint32_t table, std::uint32_t i) -> std::optional<std::string> {
    const auto length = word(std::size_t{table} + 8 * std::size_t{i}, swapped);
    const auto offset = word(std::size_t{table} + 8 * std::size_t{i} + 4, swapped);
    if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset < *length) {
      return std::nullopt;
    }
    return bytes.substr(*offset, *length);
  };
  Entries entries;
  for (std::uint32_t i = 0; i < *count; ++i) {
    std::optional<std::string> original = string_at(*originals, i);
    std::optional<std::string> translation = string_at(*translations, i);
    if (!original || !translation) return std::nullopt;
    // The header (msgid "") says nothing that a text needs.
    if (!original->empty()) entries.emplace(std::move(*original), std::move(*translation));
  }
  return entries;
}

}  // namespace catalogue
