// SPDX-License-Identifier: MIT
#include "TableBytes.h"
#include "formats/Formats.h"

namespace formats {
namespace {

// Nothing but the values: the title has no place in it.
class BinFormat final : public TableFormat {
 public:
  std::string Head(std::u16string_view, const TableShape&) const override { return {}; }
  std::string Values(std::span<const Sample> group, std::size_t,
                     const TableShape& shape) const override {
    return TableBytes(group, shape);
  }
  std::string Tail(const TableShape&) const override { return {}; }
};

}  // namespace

std::unique_ptr<TableFormat> MakeBinFormat() {
  return std::make_unique<BinFormat>();
}

}  // namespace formats
