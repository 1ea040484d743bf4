// SPDX-License-Identifier: MIT
// Any argument vector is safe for morvane-table's parser, writers and
// analysis: no crash, no undefined behaviour, nothing read past an end. The
// input is the arguments separated by NUL bytes, the last piece standing in
// for standard input. It takes the program's own way (parse the options,
// read the formula, make the table and what the report options ask of it)
// but ends in memory, so every format, report, picture and sound that the
// tool makes is fuzzed without touching a file. The messages are German,
// the catalogue's texts filled as a run fills them.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FaultPlace.h"
#include "FormulaInput.h"
#include "Options.h"
#include "ReportTool.h"
#include "TableTool.h"
#include "analysis/Dds.h"
#include "catalogue/Catalogue.h"
#include "catalogue/ProgramFolder.h"
#include "table/FloatError.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A table of no power-of-two length is played over one whole period, up to
// 2^24 clocks: seconds and half a gigabyte under the sanitizers for the
// longest. The fuzzer plays periods of up to 2^16 clocks, the tests the
// longest; the table itself is made all the same.
constexpr int kLongestPlayedPeriodBits = 16;

bool TooLongToPlay(const cli::Options& options) {
  const cli::ReportOptions& report = options.report;
  return report.Plays() && !report.Designs() && !std::has_single_bit(options.shape.samples) &&
         analysis::DdsPeriodBits(report.dds->accumulator_bits, report.dds->step) >
             kLongestPlayedPeriodBits;
}

// The reports kept in memory, each checked for the kind of file it is.
class ReportsInMemory final : public cli::ReportSink {
 public:
  void File(std::string_view option, std::string_view bytes) override {
    Check(option == "--plot" ? bytes.starts_with("<?xml") && bytes.ends_with("</svg>\n")
                             : bytes.starts_with("RIFF"));
  }
  void Text(std::string_view text) override { Check(text.ends_with('\n')); }
};

void MakeTable(const std::vector<std::string_view>& args, std::string_view input) {
  const cli::Options options = cli::ParseOptions(args);
  switch (options.action) {
    case cli::Options::Action::kHelp:
      Check(!cli::HelpText().empty());
      return;
    case cli::Options::Action::kUsage:
      Check(!cli::UsageText().empty());
      return;
    case cli::Options::Action::kVersion:
      return;
    case cli::Options::Action::kWriteTable:
      break;
  }
  const std::u16string formula = cli::FormulaOf(
      options.formula, [input](std::size_t limit) { return std::string(input.substr(0, limit)); });
  Check(cli::FormulaCharacters(formula) <= cli::kMaxFormulaCharacters);
  try {
    ReportsInMemory reports;
    const std::optional<std::string> bytes =
        cli::TableBytes(options, formula, TooLongToPlay(options) ? nullptr : &reports);
    // MathFunc refuses exactly the texts that its compiler can say more about.
    Check(bytes.has_value() == cli::RefusalPlace(formula, "").empty());
    Check(!bytes || !bytes->empty());
  } catch (const table::FloatError& error) {
    Check(error.Sample().has_value());
    Check(!cli::SamplePlace(*error.Sample()).empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  catalogue::LoadCatalogue(catalogue::CatalogueFolder(), {"de"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> pieces;
  std::size_t begin = 0;
  for (std::size_t end = bytes.find('\0'); end != std::string::npos;
       begin = end + 1, end = bytes.find('\0', begin)) {
    pieces.push_back(std::string_view(bytes).substr(begin, end - begin));
  }
  const std::string_view input = std::string_view(bytes).substr(begin);
  try {
    MakeTable(pieces, input);
  } catch (const cli::UsageError&) {
  } catch (const cli::FormulaTooLong&) {
  } catch (const cli::FormulaOfLines&) {
  } catch (const cli::TableRefused&) {
    // No table reaches the --sfdr target, or one lacks the symmetry that
    // --quarter asks for.
  }
  return 0;
}
