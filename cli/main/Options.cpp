// SPDX-License-Identifier: MIT
#include "Options.h"

#include <optional>
#include <utility>

#include "cli/CHeader.h"
#include "table/TableRequest.h"

namespace cli {
namespace {

constexpr std::string_view kHelp =
    R"help(Usage: morvane-table --formula F --title T [--output FILE|-]
                     [--format asm|c] [--name IDENT]
                     [--report text|json [--clock HZ --accumulator A --step W]]
                     [--plot FILE.svg] [--wav FILE --tone HZ [--seconds S]]

Samples the formula F(X) at 256 points of one period, X from 0 up to just
below 2*pi, limits every value to 0..255, rounds it to a whole number and
writes the 256 bytes as a table: with --format asm exactly the bytes that the
window of morvane writes to DDS-Tabelle.txt for the same formula and title.

  --formula F    the formula, for example "128 + 127 * Sin (X)"; only its first
                 255 characters count. "-" reads it from standard input: all
                 of it, without one final line end (LF or CR LF).
  --title T      the title in the table's first line; "" for none
  --output FILE  the file to write, replaced only once the new table is
                 complete (default DDS-Tabelle.txt, with --format c
                 DDS-Tabelle.h, in the current folder); "-" for standard output
  --format asm   a comment line and sixteen lines of .db with CR LF line ends,
                 for an AVR assembler (the default)
  --format c     a C header with const uint8_t IDENT[256], in flash at a
                 256-byte boundary when compiled by avr-gcc
  --name IDENT   the array's name with --format c (default dds_tabelle)
  --help         print this text and exit
  --version      print the version and exit

What the table is worth (after the table is written; the figures go to
standard output, to standard error when the table goes there):
  --report text|json  how far the table lies from the formula, and what its
                 rounding adds: largest and rms error, DC, amplitude, THD,
                 SFDR, the rounding's SNR and SFDR (json: one object)
  --clock HZ --accumulator A --step W
                 with --report: what a synthesizer plays with an A-bit phase
                 accumulator (1..32) advanced by W (1..2^A-1) at HZ clocks per
                 second: output frequency, period, SFDR, strongest spur. The
                 period 2^A/gcd(W,2^A) may be at most 2^24 clocks
  --plot FILE.svg  the table over the formula, its error and its spectrum
  --wav FILE --tone HZ [--seconds S]
                 the table played at 48000 Hz by a 32-bit accumulator as a
                 tone of HZ (below 24000) for S seconds (default 2, at most
                 60), 16-bit mono
  Numbers are decimal with a point: 1000, 12.5.
  --version      print the version and exit

Formula and title are read as UTF-8; the table holds the title in
Windows-1252, with "?" for each character that it lacks and for each control
character. On success nothing is printed. Errors are reported on standard
error with the window's German messages.

Exit status:
  0  the table was written
  1  any other failure
  2  a wrong command line
  3  the formula was refused: "Fehler: Formelsyntax überprüfen!"
  4  division by zero at some X: "Fließkommadivision durch Null"
  5  an invalid operation at some X: "Fehler bei Fließkommaoperation"
  6  an overflow at some X: "Überlauf bei Fließkommaoperation"
  7  the file or a standard stream failed: "Dateizugriff verweigert",
     "I/O-Fehler 112" and the like
)help";

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

Format FormatNamed(std::string_view name) {
  if (name == "asm") return Format::kAsm;
  if (name == "c") return Format::kC;
  throw UsageError("--format is asm or c, not " + Quoted(name));
}

}  // namespace

Options ParseOptions(std::vector<std::string_view> args) {
  std::optional<std::string> formula, title, output, format, name;
  const std::pair<std::string_view, std::optional<std::string>*> valued[] = {
      {"--formula", &formula}, {"--title", &title}, {"--output", &output},
      {"--format", &format},   {"--name", &name},
  };
  Options options;
  options.report = TakeReportOptions(args);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "--version") {
      options.action = arg == "--help" ? Options::Action::kHelp : Options::Action::kVersion;
      return options;
    }
    const std::string_view key = arg.substr(0, arg.find('='));
    std::optional<std::string>* value = nullptr;
    for (const auto& [option, slot] : valued) {
      if (key == option) value = slot;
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
  }

  if (!formula) throw UsageError("--formula is missing");
  if (!title) throw UsageError("--title is missing");
  options.formula = *formula;
  options.title = *title;
  options.format = format ? FormatNamed(*format) : Format::kAsm;
  if (name && options.format != Format::kC) throw UsageError("--name needs --format c");
  options.name = name.value_or(std::string(kDefaultArrayName));
  if (!IsArrayName(options.name)) {
    throw UsageError("--name " + Quoted(options.name) +
                     " cannot name a C array: letters, digits and _, no digit first, "
                     "no keyword, no __");
  }
  if (output && output->empty()) throw UsageError("--output is empty");
  options.output = output.value_or(
      std::string(options.format == Format::kC ? kHeaderFileName : table::kTableFileName));
  return options;
}

std::string_view HelpText() {
  return kHelp;
}

}  // namespace cli
