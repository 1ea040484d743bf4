// SPDX-License-Identifier: MIT
// Any argument vector is safe for morvane-table's parser and writers: no
// crash, no undefined behaviour, nothing read past an end. The input is the
// arguments separated by NUL bytes, the last piece standing in for standard
// input. It takes the program's own way (parse the options, read the
// formula, make the table) but ends in memory, so every format that the tool
// writes is fuzzed without touching a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FaultPlace.h"
#include "FormulaInput.h"
#include "Options.h"
#include "TableTool.h"
#include "table/FloatError.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void MakeTable(const std::vector<std::string_view>& args, std::string_view input) {
  const cli::Options options = cli::ParseOptions(args);
  if (options.action == cli::Options::Action::kHelp) {
    Check(!cli::HelpText().empty());
    return;
  }
  if (options.action != cli::Options::Action::kWriteTable) return;
  const std::u16string formula = cli::FormulaOf(
      options.formula, [input](std::size_t limit) { return std::string(input.substr(0, limit)); });
  Check(cli::FormulaCharacters(formula) <= cli::kMaxFormulaCharacters);
  try {
    const std::optional<std::string> bytes = cli::TableBytes(options, formula);
    // MathFunc refuses exactly the texts that its compiler can say more about.
    Check(bytes.has_value() == cli::RefusalPlace(formula, "").empty());
    Check(!bytes || !bytes->empty());
  } catch (const table::FloatError& error) {
    Check(error.Sample().has_value());
    Check(error.Sample()->index < options.shape.samples);
    Check(!cli::SamplePlace(*error.Sample()).empty());
  }
}

}  // namespace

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
  }
  return 0;
}
