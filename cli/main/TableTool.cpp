// SPDX-License-Identifier: MIT
#include "TableTool.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifdef MORVANE_ANALYSIS
#include "HeldTable.h"
#endif
#include "OutputFile.h"
#include "ReportTool.h"
#include "StandardStreams.h"
#include "formats/Utf8.h"
#include "table/IoErrors.h"
#include "table/LinkedEvaluator.h"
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

// A device or a pipe gets the table once it is complete, as standard output does.
class DirectFile final : public TextInMemory {
 public:
  explicit DirectFile(std::filesystem::path file) : file_(std::move(file)) {}
  void Close() override { WriteDirectly(file_, Text()); }

 private:
  std::filesystem::path file_;
};

// The table, and what the report options ask of it once it is written: the
// samples are kept only then, so that a large table is otherwise never held.
// Without `reports` nothing but the table is written.
table::RequestOutcome Write(const Options& options, const std::u16string& formula,
                            table::TableOutput& output, bool to_standard_output, bool reports) {
#ifdef MORVANE_ANALYSIS
  if (IsHeld(options)) return WriteHeldTable(options, formula, output, to_standard_output, reports);
#endif
  const std::u16string title = formats::Utf16FromUtf8(options.title);
  const std::unique_ptr<formats::TableFormat> format = options.format->make(options.name);
  std::vector<std::int32_t> values;
  std::vector<long double> exact;
  std::function<void(const formats::Sample&, std::size_t)> keep;
  if (reports && options.report.Any()) {
    values.reserve(options.shape.samples);
    exact.reserve(options.shape.samples);
    keep = [&](const formats::Sample& sample, std::size_t) {
      values.push_back(sample.value);
      exact.push_back(sample.f);
    };
  }
  // Linked in: a table of 65536 values takes a fraction of the time that as
  // many calls of the library would.
  table::LinkedEvaluator evaluator;
  table::RequestOutcome outcome{};
  try {
    outcome =
        table::WriteTable(evaluator, table::TextSource::Fixed(formula),
                          table::TextSource::Fixed(title), options.shape, *format, output, keep);
  } catch (const table::IoFailure& error) {
    throw OutputFailure(FailureMessage("--output", options.output, error.Code()));
  }
  if (outcome == table::RequestOutcome::kWritten && reports && options.report.Any()) {
    WriteReports(options.report, options.shape.bits, options.shape.is_signed, values, exact, title,
                 to_standard_output);
  }
  return outcome;
}

}  // namespace

table::RequestOutcome WriteTable(const Options& options, const std::u16string& formula) {
  if (options.output == "-") {
    StandardOutput output;
    return Write(options, formula, output, true, true);
  }
  const std::filesystem::path file = PathFromUtf8(options.output);
  if (IsWrittenDirectly(file)) {
    DirectFile output(file);
    return Write(options, formula, output, false, true);
  }
  table::TableFileOutput output(file, table::kCommandLineBufferSize);
  return Write(options, formula, output, false, true);
}

std::optional<std::string> TableBytes(const Options& options, const std::u16string& formula) {
  TextInMemory output;
  Options in_memory = options;
  in_memory.report = {};
  if (Write(in_memory, formula, output, false, false) == table::RequestOutcome::kFormulaRefused) {
    return std::nullopt;
  }
  return output.Text();
}

}  // namespace cli
