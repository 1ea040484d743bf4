// SPDX-License-Identifier: MIT
#include "Options.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "ExitStatus.h"

namespace cli {
namespace {

constexpr std::string_view kHelp =
    R"help(Usage: morvane-table --formula F --title T [--output FILE|-]
                     [--format FORMAT] [--name IDENT]
                     [--samples N] [--bits B] [--signed]
                     [--report text|json [--clock HZ --accumulator A --step W]]
                     [--plot FILE.svg] [--wav FILE --tone HZ [--seconds S]]

Samples the formula F(X) at N points of one period and writes the table. The
step is 2*pi/N narrowed to the window's 6-byte real: X starts at 0 and each X
is the previous one plus the step, narrowed again. Every value is limited to
0..2^B-1 (with --signed: -2^(B-1)..2^(B-1)-1) and rounded to a whole number,
halves to even. Without --samples, --bits and --signed the table is the
window's: 256 values of 0..255, and --format asm writes exactly the bytes that
the window of morvane writes to DDS-Tabelle.txt for the same formula and title.

  --formula F    the formula, for example "128 + 127 * Sin (X)", of at most
                 255 characters. "-" reads it from standard input, without one
                 final line end (LF or CR LF); reading stops after 1026 bytes,
                 as more cannot be a formula of 255 characters.
  --title T      the title in the table's comment or heading; "" for none
  --output FILE  the file to write, replaced only once the new table is
                 complete (default: the format's file below, in the current
                 folder); "-" for standard output
  --format FORMAT  one of (default asm; the default file in brackets):
    asm      a comment line, then lines of .db $XX (B <= 8) or .dw $XXXX
             (B > 8), 16 values a line, CR LF line ends, for an AVR
             assembler; an odd number of bytes ends with a pad byte $00
             [DDS-Tabelle.txt]
    c        a C header with const uint8_t, int8_t, uint16_t or int16_t
             IDENT[N], IDENT_SAMPLES and IDENT_BITS, in flash for avr-gcc
             (at a 256-byte boundary when N is 256 and B <= 8), LF line ends
             [DDS-Tabelle.h]
    ihex     Intel HEX records of the table's bytes from address 0, 16-bit
             values as little-endian words, CR LF line ends [DDS-Tabelle.hex]
    csv      a heading line index,x,f,"TITLE" (value for an empty title),
             then index,x,f,value for each sample: X with all its decimal
             digits, F(X) as the shortest decimal that reads back as the
             same long double, and the table value; CR LF line ends
             (RFC 4180) [DDS-Tabelle.csv]
    bin      the values alone: one byte each (B <= 8) or little-endian
             16-bit words [DDS-Tabelle.bin]
    verilog  a memory file for $readmemh, one word a line, LF line ends
             [DDS-Tabelle.mem]
    vhdl     a VHDL-93 package IDENT_pkg with the table as the constant
             IDENT, LF line ends [DDS-Tabelle.vhd]
    coe      a Xilinx coefficient file for a block memory, LF line ends
             [DDS-Tabelle.coe]
    mif      an Intel memory initialization file, LF line ends
             [DDS-Tabelle.mif]
             Formats without a sign write signed values in two's complement
             of B bits.
  --name IDENT   the array's name with --format c or vhdl (default
                 dds_tabelle): an identifier of that language, not one of
                 its reserved words
  --samples N    the number of samples, 2 to 65536 (default 256)
  --bits B       the bits of a value, 1 to 16 (default 8)
  --signed       signed values
  --help         print this text and exit
  --version      print the version and exit

What the table is worth (after the table is written; the figures go to
standard output, to standard error when the table goes there):
  --report text|json  how far the table lies from the formula, and what its
                 rounding adds: largest and rms error, DC, amplitude, THD,
                 SFDR, the rounding's SNR and SFDR (json: one object)
  --clock HZ     with --report and the next two: what a synthesizer plays with
                 an A-bit phase accumulator advanced by W at HZ clocks per
                 second: output frequency, period, SFDR, strongest spur
  --accumulator A  the accumulator's bits, 1 to 32
  --step W       the accumulator's step, 1 to 2^A-1; the period
                 2^A/gcd(W,2^A) may be at most 2^24 clocks
  --plot FILE.svg  the table over the formula, its error and its spectrum
  --wav FILE     with --tone: the table played at 48000 Hz by a 32-bit
                 accumulator, 16-bit mono
  --tone HZ      the tone's frequency, above 0 and below 24000
  --seconds S    the tone's length, above 0 and at most 60 (default 2)

Each option with a value can also be written as --option=value. Numbers are
written in decimal digits only; --clock, --tone and --seconds may have a
point: 1000, 12.5.

Formula and title are read as UTF-8. The asm table holds the title in
Windows-1252 (on Windows: in the system's ANSI code page), c and csv in
UTF-8, vhdl in Latin-1, the others in ASCII, with "?" for each character
that the format lacks and for each control character. On success nothing is printed. Errors are reported on standard
error with the window's German messages; a refused formula is followed by the
place where it went wrong, a fault at some X by that X and its sample.

)help";

// "a, b or c"
std::string Listed(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

const formats::FormatEntry& FormatNamed(std::string_view name) {
  if (const formats::FormatEntry* entry = formats::FindFormat(name)) return *entry;
  std::vector<std::string_view> names;
  for (const formats::FormatEntry& entry : formats::Formats()) names.push_back(entry.name);
  throw UsageError("--format is " + Listed(names) + ", not " + Quoted(name));
}

// Decimal digits only: no sign, blank, exponent or base prefix.
int NumberOption(std::string_view key, std::string_view text, int lowest, int highest) {
  int value = 0;
  const bool digits =
      !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!digits || error != std::errc{} || end != text.data() + text.size() || value < lowest ||
      value > highest) {
    throw UsageError(std::string(key) + " is a whole number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest) + ", not " + Quoted(text));
  }
  return value;
}

}  // namespace

Options ParseOptions(const std::vector<std::string_view>& args) {
  std::optional<std::string> formula, title, output, format, name, samples, bits;
  bool is_signed = false;
  std::map<std::string_view, std::string> report_options;
  const std::pair<std::string_view, std::optional<std::string>*> valued[] = {
      {"--formula", &formula}, {"--title", &title}, {"--output", &output},
      {"--format", &format},   {"--name", &name},   {"--samples", &samples},
      {"--bits", &bits},
  };
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "--version") {
      options.action = arg == "--help" ? Options::Action::kHelp : Options::Action::kVersion;
      return options;
    }
    const std::string_view key = arg.substr(0, arg.find('='));
    if (key == "--signed") {
      if (key.size() < arg.size()) throw UsageError("--signed takes no value");
      if (is_signed) throw UsageError("--signed given twice");
      is_signed = true;
      continue;
    }
    std::optional<std::string>* value = nullptr;
    for (const auto& [option, slot] : valued) {
      if (key == option) value = slot;
    }
    std::optional<std::string> report_value;
    if (IsReportOption(key)) {
      if (report_options.contains(key)) throw UsageError(std::string(key) + " given twice");
      value = &report_value;
    }
    if (value == nullptr) {
      throw UsageError(
          (arg.size() > 1 && arg[0] == '-' ? "unknown option " : "unexpected argument ") +
          Quoted(arg));
    }
    if (value->has_value()) throw UsageError(std::string(key) + " given twice");
    if (key.size() < arg.size()) {
      *value = std::string(arg.substr(key.size() + 1));
    } else if (i + 1 < args.size()) {
      *value = std::string(args[++i]);
    } else {
      throw UsageError(std::string(key) + " needs a value");
    }
    if (report_value) report_options[key] = *report_value;
  }

  if (!formula) throw UsageError("--formula is missing");
  if (!title) throw UsageError("--title is missing");
  options.formula = *formula;
  options.title = *title;
  options.format = &FormatNamed(format.value_or("asm"));
  if (name && options.format->is_name == nullptr) {
    std::vector<std::string_view> naming;
    for (const formats::FormatEntry& entry : formats::Formats()) {
      if (entry.is_name != nullptr) naming.push_back(entry.name);
    }
    throw UsageError("--name needs --format " + Listed(naming));
  }
  if (options.format->is_name != nullptr) {
    options.name = name.value_or(std::string(options.format->default_name));
    if (!options.format->is_name(options.name)) {
      throw UsageError("--name " + Quoted(options.name) + " " +
                       std::string(options.format->name_rule));
    }
  }
  if (samples) {
    options.shape.samples = static_cast<std::size_t>(NumberOption("--samples", *samples, 2, 65536));
  }
  if (bits) options.shape.bits = NumberOption("--bits", *bits, 1, 16);
  options.shape.is_signed = is_signed;
  if (output && output->empty()) throw UsageError("--output is empty");
  options.output = output.value_or(std::string(options.format->default_file));
  options.report = CheckedReportOptions(report_options);
  return options;
}

// Piece by piece: "'" + std::string(text) has GCC 12 at -O3 warn falsely
// (-Wrestrict) about the insert at position 0 behind it.
std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

std::string HelpText() {
  return std::string(kHelp) + ExitStatusHelp();
}

}  // namespace cli
