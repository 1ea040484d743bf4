// SPDX-License-Identifier: MIT
#include "cli/FormatRegistry.h"

#include "cli/CHeader.h"
#include "cli/Formats.h"
#include "cli/FpgaFormats.h"
#include "table/AsmFormat.h"
#include "table/TableRequest.h"

namespace cli {
namespace {

using Made = std::unique_ptr<table::TableFormat>;

// A format without a name, made as every row makes its format.
template <Made (*kMake)()>
Made Unnamed(const std::string&) {
  // The maker is a template argument, so each one yields its own plain function with the parameter
  // list of CHeader and VhdlPackage, and one table can hold them all.
  return kMake();
}

// Its row pairs it with IsArrayName, the same check on which CHeaderText throws
// std::invalid_argument.
Made CHeader(const std::string& name) {
  return MakeCFormat(name);
}

Made VhdlPackage(const std::string& name) {
  return MakeVhdlFormat(name);
}

// Worded to follow the refused name, so it has no subject of its own.
constexpr std::string_view kCNameRule =
    "cannot name a C array: letters, digits and _, no digit first, no keyword, no __";
constexpr std::string_view kVhdlNameRule =
    "cannot name a VHDL constant: letters, digits and single _ between them, a letter first, "
    "no reserved word";

// The order is --help's.
const FormatEntry kFormats[] = {
    {"asm", Unnamed<table::MakeAsmFormat>, nullptr, "", "", table::kTableFileName},
    {"c", CHeader, IsArrayName, kCNameRule, kDefaultArrayName, kHeaderFileName},
    {"ihex", Unnamed<MakeIhexFormat>, nullptr, "", "", "DDS-Tabelle.hex"},
    {"csv", Unnamed<MakeCsvFormat>, nullptr, "", "", "DDS-Tabelle.csv"},
    {"bin", Unnamed<MakeBinFormat>, nullptr, "", "", "DDS-Tabelle.bin"},
    {"verilog", Unnamed<MakeVerilogFormat>, nullptr, "", "", kVerilogFileName},
    {"vhdl", VhdlPackage, IsVhdlName, kVhdlNameRule, kDefaultVhdlName, kVhdlFileName},
    {"coe", Unnamed<MakeCoeFormat>, nullptr, "", "", kCoeFileName},
    {"mif", Unnamed<MakeMifFormat>, nullptr, "", "", kMifFileName},
};

}  // namespace

// The span views an array of static storage, so it stays valid after the call and its order is
// that of the rows.
std::span<const FormatEntry> Formats() {
  return kFormats;
}

// The match is exact and case-sensitive: "csv" finds its row, "CSV" gives nullptr. The pointer
// leads into kFormats, so the caller must not delete it.
const FormatEntry* FindFormat(std::string_view name) {
  for (const FormatEntry& entry : kFormats) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace cli
