// SPDX-License-Identifier: MIT
#include "TableTool.h"

#include <cstdint>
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
#include "formats/Utf8.h"
#include "table/LinkedEvaluator.h"
#include "table/OutputSet.h"
#include "table/TableOutput.h"

namespace cli {
namespace {

// The text kept in memory, for TableBytes.
class TextInMemory final : public table::TableOutput {
 public:
  void Create() override {}
  void Write(std::string_view bytes) override { text_ += bytes; }
  void Close() override {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The table to `output`, and with `reports`, what the report options ask of
// it once it is written, to the sink there: the samples are kept only then,
// so that a large table is otherwise never held. `limited`, when given,
// takes every sample.
table::RequestOutcome Write(const Options& options, const std::u16string& formula,
                            table::TableOutput& output, table::TableOutput* differences,
                            ReportSink* reports, LimitedValues* limited = nullptr) {
#ifdef MORVANE_ANALYSIS
  if (IsHeld(options)) {
    return WriteHeldTable(options, formula, output, differences, reports, limited);
  }
#endif
  const std::u16string title = formats::Utf16FromUtf8(options.title);
  const std::unique_ptr<formats::TableFormat> format = options.format->make(options.name);
  const bool analysed = reports != nullptr && options.report.Any();
  std::vector<std::int32_t> values;
  std::vector<long double> exact;
  std::function<void(const formats::Sample&, std::size_t)> keep;
  if (analysed) {
    values.reserve(options.shape.samples);
    exact.reserve(options.shape.samples);
  }
  if (analysed || limited != nullptr) {
    keep = [&](const formats::Sample& sample, std::size_t index) {
      if (limited != nullptr) limited->Take(index, sample.x, sample.f, options.shape);
      if (!analysed) return;
      values.push_back(sample.value);
      exact.push_back(sample.f);
    };
  }
  // Linked in: a table of 65536 values takes a fraction of the time that as
  // many calls of the library would.
  table::LinkedEvaluator evaluator;
  const table::RequestOutcome outcome =
      table::WriteTable(evaluator, table::TextSource::Fixed(formula),
                        table::TextSource::Fixed(title), options.shape, *format, output, keep);
  if (outcome == table::RequestOutcome::kWritten && analysed) {
    WriteReports(options.report, options.shape.bits, options.shape.is_signed, values, exact, title,
                 *reports);
  }
  return outcome;
}

}  // namespace

// The table's output comes first, so that its failures are told first; the
// first output's Create makes them all, once the formula is accepted.
table::RequestOutcome WriteTable(const Options& options, const std::u16string& formula,
                                 LimitedValues* limited) {
  RunOutputs outputs;
  table::TableOutput& output = outputs.Add("--output", options.output);
  table::TableOutput* differences =
      options.interpolation
          ? &outputs.Add("--difference-output", options.interpolation->difference_output)
          : nullptr;
  if (!options.report.plot.empty()) outputs.Add("--plot", options.report.plot);
  if (!options.report.wav.empty()) outputs.Add("--wav", options.report.wav);
  RunOutputsSink reports(outputs, options.output == "-");
  try {
    const table::RequestOutcome outcome =
        Write(options, formula, output, differences, &reports, limited);
    if (outcome == table::RequestOutcome::kWritten) outputs.Commit();
    return outcome;
  } catch (const table::OutputSetFailure& failure) {
    throw OutputFailure(outputs.Message(failure));
  }
}

std::optional<std::string> TableBytes(const Options& options, const std::u16string& formula,
                                      ReportSink* reports) {
  TextInMemory output;
  Options in_memory = options;
  if (reports == nullptr) in_memory.report = {};
  if (Write(in_memory, formula, output, nullptr, reports) ==
      table::RequestOutcome::kFormulaRefused) {
    return std::nullopt;
  }
  return output.Text();
}

}  // namespace cli
