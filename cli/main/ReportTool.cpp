// SPDX-License-Identifier: MIT
#include "ReportTool.h"

#include <filesystem>
#include <optional>

#include "Messages.h"
#include "OutputFile.h"
#include "StandardStreams.h"
#include "formats/Utf8.h"
#include "table/IoErrors.h"

#ifdef MORVANE_ANALYSIS
#include "analysis/Chart.h"
#include "analysis/Dds.h"
#include "analysis/Figures.h"
#include "analysis/Report.h"
#include "analysis/Wav.h"
#endif

namespace cli {
namespace {

// `bytes` to the file of `option`, a failure named.
[[maybe_unused]] void WriteOutput(std::string_view option, const std::string& file,
                                  std::string_view bytes) {
  try {
    WriteWholeFile(PathFromUtf8(file), bytes);
  } catch (const table::IoFailure& error) {
    throw OutputFailure(FailureMessage(option, file, error.Code()));
  }
}

}  // namespace

// Without the analysis, ParseOptions refuses every option that leads here.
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
    WriteOutput("--plot", options.plot,
                analysis::ChartSvg(formats::Utf8FromUtf16(std::u16string(title)), shape, values,
                                   formula, figures));
  }
  if (!options.wav.empty()) {
    WriteOutput("--wav", options.wav,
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
                                 : analysis::ReportText(figures, dds,
                                                        LoadedLanguage() == kDefaultLanguage
                                                            ? analysis::ReportLanguage::kGerman
                                                            : analysis::ReportLanguage::kEnglish);
  if (table_on_standard_output) {
    WriteStandardError(report);
    return;
  }
  try {
    WriteStandardOutputText(report);
  } catch (const table::IoFailure& error) {
    throw OutputFailure(FailureMessage("--report", "-", error.Code()));
  }
#endif
}

}  // namespace cli
