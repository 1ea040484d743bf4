// SPDX-License-Identifier: MIT
#include "HexDigits.h"
#include "LineEnd.h"
#include "TableBytes.h"
#include "formats/Formats.h"

namespace formats {
namespace {

constexpr std::size_t kRecordBytes = 16;

// ":", the count, the address, the type and the data, then the byte that
// makes all of them sum to zero; CR LF as the format's origin has it.
std::string Record(std::uint32_t address, std::uint8_t type, std::string_view data) {
  std::string bytes;
  bytes += static_cast<char>(data.size());
  bytes += static_cast<char>(address >> 8);
  bytes += static_cast<char>(address & 0xFF);
  bytes += static_cast<char>(type);
  bytes += data;
  std::uint32_t sum = 0;
  for (const char c : bytes) sum += static_cast<unsigned char>(c);
  bytes += static_cast<char>((0x100 - (sum & 0xFF)) & 0xFF);

  std::string text = ":";
  for (const char c : bytes) AppendHex(text, static_cast<unsigned char>(c), 2);
  text += kLineEnd;
  return text;
}

// Data records of at most 16 bytes at 16-byte boundaries, so that none
// crosses a 64 KiB boundary, where an extended linear address record (type 4)
// gives the upper half of the addresses that follow. No title: the format
// has no place for one.
class IhexFormat final : public TableFormat {
 public:
  std::string Head(std::u16string_view, const TableShape&) const override { return {}; }

  std::string Values(std::span<const Sample> group, std::size_t first,
                     const TableShape& shape) const override {
    const std::string bytes = TableBytes(group, shape);
    std::string text;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kRecordBytes) {
      const auto address = static_cast<std::uint32_t>(first * BytesPerValue(shape) + offset);
      if (address > 0 && (address & 0xFFFF) == 0) {
        const std::string upper{static_cast<char>(address >> 24),
                                static_cast<char>((address >> 16) & 0xFF)};
        text += Record(0, 4, upper);
      }
      text += Record(address & 0xFFFF, 0, std::string_view(bytes).substr(offset, kRecordBytes));
    }
    return text;
  }

  std::string Tail(const TableShape&) const override { return Record(0, 1, {}); }
};

}  // namespace

std::unique_ptr<TableFormat> MakeIhexFormat() {
  return std::make_unique<IhexFormat>();
}

}  // namespace formats
