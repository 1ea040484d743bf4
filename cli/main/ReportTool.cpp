// SPDX-License-Identifier: MIT
#include "ReportTool.h"

#include <filesystem>
#include <optional>

#include "StandardStreams.h"
#include "Utf8Path.h"
#include "formats/TableFormat.h"
#include "formats/Utf8.h"
#include "table/TableFile.h"

#ifdef MORVANE_ANALYSIS
#include "analysis/Chart.h"
#include "analysis/Dds.h"
#include "analysis/Figures.h"
#include "analysis/Report.h"
#include "analysis/Wav.h"
#endif

namespace cli {

// Without the analysis, TakeReportOptions refuses every option that leads here.
void WriteReports([[maybe_unused]] const ReportOptions& options, [[maybe_unused]] int bits,
                  [[maybe_unused]] bool is_signed,
                  [[maybe_unused]] std::span<const std::int32_t> values,
                  [[maybe_unused]] std::span<const long double> formula,
                  [[maybe_unused]] std::u16string_view title,
                  [[maybe_unused]] bool table_on_standard_output) {
#ifdef MORVANE_ANALYSIS
  const formats::TableShape shape{values.size(), bits, is_signed};
  const analysis::TableFigures figures = analysis::AnalyseTable(shape, values, formula);
  if (!options.plot.empty()) {
    table::ReplaceFileContents(PathFromUtf8(options.plot),
                               analysis::ChartSvg(formats::Utf8FromUtf16(std::u16string(title)),
                                                  shape, values, formula, figures));
  }
  if (!options.wav.empty()) {
    table::ReplaceFileContents(PathFromUtf8(options.wav),
                               analysis::ToneWav(shape, values, options.tone_hz, options.seconds));
  }
  if (options.report == ReportOptions::Report::kNone) return;
  std::optional<analysis::DdsFigures> dds;
  if (options.dds) {
    dds = analysis::AnalyseDds(
        {options.dds->clock_hz, options.dds->accumulator_bits, options.dds->step}, values);
  }
  const std::string report = options.report == ReportOptions::Report::kJson
                                 ? analysis::ReportJson(figures, dds)
                                 : analysis::ReportText(figures, dds);
  if (table_on_standard_output) {
    WriteStandardError(report);
  } else {
    WriteStandardOutputText(report);
  }
#endif
}

}  // namespace cli
