// SPDX-License-Identifier: MIT
#include "TableBytes.h"
#include "cli/Formats.h"

namespace cli {
namespace {

// Nothing but the values: the title has no place in it.
class BinFormat final : public table::TableFormat {
 public:
  std::string Head(std::u16string_view, const table::TableShape&) const override { return {}; }
  std::string Values(std::span<const table::Sample> group, std::size_t,
                     const table::TableShape& shape) const override {
    return TableBytes(group, shape);
  }
  std::string Tail(const table::TableShape&) const override { return {}; }
};

}  // namespace

std::unique_ptr<table::TableFormat> MakeBinFormat() {
  return std::make_unique<BinFormat>();
}

}  // namespace cli
