// SPDX-License-Identifier: MIT
#pragma once
// The figures, picture and sound of a table that has been written, as the
// report options ask.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ReportOptions.h"

namespace analysis {
struct Report;
}

namespace cli {

class RunOutputs;

// Where the reports go once they are made.
class ReportSink {
 public:
  virtual ~ReportSink() = default;
  // Made ready before long work (a design's search), so that an output that
  // cannot be written is told before it.
  virtual void Prepare() {}
  // The whole `bytes` of the file that `option` (--plot, --wav) names.
  virtual void File(std::string_view option, std::string_view bytes) = 0;
  // The figures' text or JSON, and how the table came about.
  virtual void Text(std::string_view text) = 0;
};

// The run's outputs (OutputFile.h): the files to the outputs added for
// "--plot" and "--wav", the text to one more, "--report", on standard
// output, or on standard error when the table itself goes to standard
// output. None of them is seen before `outputs` are committed; their
// failures throw as RunOutputs' do.
class RunOutputsSink final : public ReportSink {
 public:
  RunOutputsSink(RunOutputs& outputs, bool table_on_standard_output)
      : outputs_(outputs), table_on_standard_output_(table_on_standard_output) {}
  void Prepare() override;
  void File(std::string_view option, std::string_view bytes) override;
  void Text(std::string_view text) override;

 private:
  RunOutputs& outputs_;
  bool table_on_standard_output_;
};

// `values` are the table's N entries of `bits` bits, `formula` the formula's
// unrounded value at each entry's X (in the table's own scale). `preface`,
// when given, holds how the table came about (a design, a quarter), which
// is told before the figures even without --report. Each report asked for
// goes to `sink`.
void WriteReports(const ReportOptions& options, int bits, bool is_signed,
                  std::span<const std::int32_t> values, std::span<const long double> formula,
                  std::u16string_view title, ReportSink& sink,
                  const analysis::Report* preface = nullptr);

}  // namespace cli
