// SPDX-License-Identifier: MIT
#include "formats/Registry.h"

#include "formats/Formats.h"

namespace formats {
namespace {

using Made = std::unique_ptr<TableFormat>;

// A format without a name, made as every row makes its format.
template <Made (*kMake)()>
Made Unnamed(const std::string&) {
  return kMake();
}

// A format that takes --name.
template <Made (*kMake)(std::string)>
Made Named(const std::string& name) {
  return kMake(name);
}

constexpr std::string_view kCNameRule =
    "cannot name a C array: letters, digits and _, no digit first, no keyword, no __";
constexpr std::string_view kVhdlNameRule =
    "cannot name a VHDL constant: letters, digits and single _ between them, a letter first, "
    "no reserved word";

// One row a format, in the order of --help.
const FormatEntry kFormats[] = {
    {"asm", Unnamed<MakeAsmFormat>, nullptr, "", "", kTableFileName},
    {"c", Named<MakeCFormat>, IsArrayName, kCNameRule, kDefaultArrayName, "DDS-Tabelle.h"},
    {"ihex", Unnamed<MakeIhexFormat>, nullptr, "", "", "DDS-Tabelle.hex"},
    {"csv", Unnamed<MakeCsvFormat>, nullptr, "", "", "DDS-Tabelle.csv"},
    {"bin", Unnamed<MakeBinFormat>, nullptr, "", "", "DDS-Tabelle.bin"},
    {"verilog", Unnamed<MakeVerilogFormat>, nullptr, "", "", "DDS-Tabelle.mem"},
    {"vhdl", Named<MakeVhdlFormat>, IsVhdlName, kVhdlNameRule, kDefaultVhdlName, "DDS-Tabelle.vhd"},
    {"coe", Unnamed<MakeCoeFormat>, nullptr, "", "", "DDS-Tabelle.coe"},
    {"mif", Unnamed<MakeMifFormat>, nullptr, "", "", "DDS-Tabelle.mif"},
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

}  // namespace formats
