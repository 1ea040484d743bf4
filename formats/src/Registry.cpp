// SPDX-License-Identifier: MIT
#include "formats/Registry.h"

#include "formats/Formats.h"

namespace formats {
namespace {

using Made = std::unique_ptr<TableFormat>;

// A format without a name, made as every row makes its format.
template <Made (*kMake)()>
Made Unnamed(const std::string&) {
  // The maker is a template argument, so each instance is a plain function with the same signature
  // as those of Named, and both kinds fit the same column of kFormats. The name passed in is
  // ignored.
  return kMake();
}

// A format that takes --name.
template <Made (*kMake)(std::string)>
Made Named(const std::string& name) {
  // The maker gets its own copy of the name. Those of the c and gas formats throw
  // std::invalid_argument when IsArrayName refuses it, so a caller that wants to report the row's
  // rule instead has to run the row's check before this call.
  return kMake(name);
}

// xgettext's marker: the command line translates these texts where it shows them.
#define N_(text) text

// Both the gas and the c row use this text, since both check with IsArrayName. N_ expands to the
// bare literal, so the constant holds the English text, and a translation has to be looked up at
// the place of display.
constexpr std::string_view kCNameRule =
    N_("cannot name a C array: letters, digits and _, no digit first, no keyword, no __");
constexpr std::string_view kVhdlNameRule =
    N_("cannot name a VHDL constant: letters, digits and single _ between them, a letter first, "
       "no reserved word");

// One row a format, in the order of --help.
const FormatEntry kFormats[] = {
    {"asm",
     N_("a comment line, then lines of .db $XX (B <= 8), .dw $XXXX (B <= 16) or .dw $LLLL, "
        "$HHHH, low word first (B > 16), 16 values a line, CR LF line ends, for an AVR "
        "assembler; an odd number of bytes ends with a pad byte $00"),
     Unnamed<MakeAsmFormat>, nullptr, "", "", kTableFileName},
    {"gas",
     N_("the GNU assembler's .byte (B <= 8), .2byte (B <= 16) or .4byte (B > 16) lines of 16 "
        "values after a global label IDENT (a C name, so that C code can declare it), for avr-as "
        "and the ARM "
        "and RISC-V assemblers, LF line ends"),
     Named<MakeGasFormat>, IsArrayName, kCNameRule, kDefaultArrayName, "DDS-Tabelle.s"},
    {"c",
     N_("a C header with const uint8_t, int8_t, uint16_t, int16_t, uint32_t or int32_t "
        "IDENT[N], IDENT_SAMPLES and IDENT_BITS, in flash for avr-gcc (at a 256-byte boundary when "
        "N is 256 and B <= 8), LF "
        "line ends"),
     Named<MakeCFormat>, IsArrayName, kCNameRule, kDefaultArrayName, "DDS-Tabelle.h"},
    {"ihex", N_("Intel HEX records of the bin format's bytes from address 0, CR LF line ends"),
     Unnamed<MakeIhexFormat>, nullptr, "", "", "DDS-Tabelle.hex"},
    {"csv",
     N_("a heading line index,x,f,\"TITLE\" (value for an empty title), then index,x,f,value "
        "for each sample: X with all its decimal digits, F(X) as the shortest decimal that reads "
        "back as the same long double, and the table value; CR LF line ends (RFC 4180)"),
     Unnamed<MakeCsvFormat>, nullptr, "", "", "DDS-Tabelle.csv", true},
    {"bin",
     N_("the values alone: one byte each (B <= 8), or little-endian words of 2 bytes (B <= 16) "
        "or 4 bytes"),
     Unnamed<MakeBinFormat>, nullptr, "", "", "DDS-Tabelle.bin"},
    {"verilog", N_("a memory file for $readmemh, one word a line, LF line ends"),
     Unnamed<MakeVerilogFormat>, nullptr, "", "", "DDS-Tabelle.mem"},
    {"vhdl", N_("a VHDL-93 package IDENT_pkg with the table as the constant IDENT, LF line ends"),
     Named<MakeVhdlFormat>, IsVhdlName, kVhdlNameRule, kDefaultVhdlName, "DDS-Tabelle.vhd"},
    {"coe", N_("a Xilinx coefficient file for a block memory, LF line ends"),
     Unnamed<MakeCoeFormat>, nullptr, "", "", "DDS-Tabelle.coe"},
    {"mif", N_("an Intel memory initialization file, LF line ends"), Unnamed<MakeMifFormat>,
     nullptr, "", "", "DDS-Tabelle.mif"},
};

}  // namespace

// The span views the static array itself, so it and pointers to its entries stay good while the
// program runs, and its order is that of the rows above.
std::span<const FormatEntry> Formats() {
  return kFormats;
}

// Compares the whole name with case: "csv" finds its row, "CSV" and "cs" do not. No two rows share
// a name, so the first match is the only one. The loop takes each entry by reference because the
// address returned must be that of the row in kFormats, not of a local copy; the caller does not
// own it.
const FormatEntry* FindFormat(std::string_view name) {
  for (const FormatEntry& entry : kFormats) {
    if (entry.name == name) return &entry;
  }
  // An unknown name, the empty one included, ends here, so the result needs a null test before
  // use.
  return nullptr;
}

}  // namespace formats
