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

// Where the reports go once they are made.
class ReportSink {
 public:
  virtual ~ReportSink() = default;
  // The whole `bytes` of the file `name` that `option` (--plot, --wav) asks for.
  virtual void File(std::string_view option, const std::string& name, std::string_view bytes) = 0;
  // The figures' text (or JSON), and how the table came about.
  virtual void Text(std::string_view text) = 0;
};

// The files replaced safely; the text on standard output, or on standard
// error when the table itself went to standard output. Throws OutputFailure.
class WrittenReports final : public ReportSink {
 public:
  explicit WrittenReports(bool table_on_standard_output)
      : table_on_standard_output_(table_on_standard_output) {}
  void File(std::string_view option, const std::string& name, std::string_view bytes) override;
  void Text(std::string_view text) override;

 private:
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
