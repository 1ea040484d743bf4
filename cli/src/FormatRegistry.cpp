// SPDX-License-Identifier: MIT
#include "cli/FormatRegistry.h"

#include "cli/CHeader.h"
#include "cli/Formats.h"
#include "table/AsmFormat.h"
#include "table/TableRequest.h"

namespace cli {
namespace {

using Made = std::unique_ptr<table::TableFormat>;

// The order is --help's. The FPGA formats (verilog, vhdl, coe, mif) take
// their rows here, between bin and the end.
const FormatEntry kFormats[] = {
    {"asm", [](const std::string&) -> Made { return table::MakeAsmFormat(); }, nullptr, {}, {},
     table::kTableFileName},
    {"c", [](const std::string& name) -> Made { return MakeCFormat(name); }, IsArrayName,
     "cannot name a C array: letters, digits and _, no digit first, no keyword, no __",
     kDefaultArrayName, kHeaderFileName},
    {"ihex", [](const std::string&) -> Made { return MakeIhexFormat(); }, nullptr, {}, {},
     "DDS-Tabelle.hex"},
    {"csv", [](const std::string&) -> Made { return MakeCsvFormat(); }, nullptr, {}, {},
     "DDS-Tabelle.csv"},
    {"bin", [](const std::string&) -> Made { return MakeBinFormat(); }, nullptr, {}, {},
     "DDS-Tabelle.bin"},
};

}  // namespace

std::span<const FormatEntry> Formats() {
  return kFormats;
}

const FormatEntry* FindFormat(std::string_view name) {
  for (const FormatEntry& entry : kFormats) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace cli
