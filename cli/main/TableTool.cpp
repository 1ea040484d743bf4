// SPDX-License-Identifier: MIT
#include "TableTool.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "StandardStreams.h"
#include "cli/Utf8.h"
#include "table/Evaluator.h"
#include "table/TableOutput.h"

namespace cli {
namespace {

// Standard output shows a table only once it is complete, as a file does:
// a formula that fails at some X leaves nothing on it.
class StandardOutput final : public table::TableOutput {
 public:
  void Create() override {}
  void Write(std::string_view bytes) override { text_ += bytes; }
  void Close() override { WriteStandardOutput(text_); }

 private:
  std::string text_;
};

// The formula as a file or a pipe holds it: without the line end that a text
// editor or echo puts after its one line.
std::string FormulaFromInput(std::string input) {
  if (input.ends_with("\r\n")) {
    input.resize(input.size() - 2);
  } else if (input.ends_with('\n')) {
    input.pop_back();
  }
  return input;
}

// The command line's file name is UTF-8 on every host; made from plain chars,
// a path on Windows would read it in the ANSI code page.
std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::u8string(utf8.begin(), utf8.end());
}

}  // namespace

table::RequestOutcome WriteTable(const Options& options) {
  const std::u16string formel = Utf16FromUtf8(
      options.formula == "-" ? FormulaFromInput(ReadStandardInput()) : options.formula);
  const std::u16string titel = Utf16FromUtf8(options.title);
  const std::unique_ptr<table::TableFormat> format = options.format->make(options.name);
  std::unique_ptr<table::TableOutput> output;
  if (options.output == "-") {
    output = std::make_unique<StandardOutput>();
  } else {
    output = std::make_unique<table::TableFileOutput>(PathFromUtf8(options.output));
  }
  table::MathFuncEvaluator evaluator;
  return table::WriteTable(
      evaluator, [&formel] { return formel; }, [&titel] { return titel; }, options.shape, *format,
      *output);
}

}  // namespace cli
