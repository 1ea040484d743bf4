// SPDX-License-Identifier: MIT
#include "TableTool.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "StandardStreams.h"
#include "cli/Utf8.h"
#include "table/Evaluator.h"
#include "table/TableOutput.h"

namespace cli {
namespace {

// The text kept until it is complete: a formula that fails at some X leaves
// nothing behind.
class TextInMemory : public table::TableOutput {
 public:
  void Create() override {}
  void Write(std::string_view bytes) override { text_ += bytes; }
  void Close() override {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Standard output shows a table only once it is complete, as a file does.
class StandardOutput final : public TextInMemory {
 public:
  void Close() override { WriteStandardOutput(Text()); }
};

// The command line's file name is UTF-8 on every host; made from plain chars,
// a path on Windows would read it in the ANSI code page.
std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::u8string(utf8.begin(), utf8.end());
}

table::RequestOutcome Write(const Options& options, const std::u16string& formel,
                            table::TableOutput& output) {
  const std::u16string titel = Utf16FromUtf8(options.title);
  const std::unique_ptr<table::TableFormat> format = options.format->make(options.name);
  table::MathFuncEvaluator evaluator;
  return table::WriteTable(
      evaluator, [&formel] { return formel; }, [&titel] { return titel; }, options.shape, *format,
      output);
}

}  // namespace

table::RequestOutcome WriteTable(const Options& options, const std::u16string& formel) {
  if (options.output == "-") {
    StandardOutput output;
    return Write(options, formel, output);
  }
  table::TableFileOutput output(PathFromUtf8(options.output));
  return Write(options, formel, output);
}

std::optional<std::string> TableBytes(const Options& options, const std::u16string& formel) {
  TextInMemory output;
  if (Write(options, formel, output) == table::RequestOutcome::kFormulaRefused) return std::nullopt;
  return output.Text();
}

}  // namespace cli
