// SPDX-License-Identifier: MIT
#include "ReportTool.h"

#include <optional>
#include <variant>

#include "Messages.h"
#include "OutputFile.h"
#include "formats/Utf8.h"

#ifdef MORVANE_ANALYSIS
#include "ChartWords.h"
#include "Progress.h"
#include "ReportText.h"
#include "analysis/Chart.h"
#include "analysis/Dds.h"
#include "analysis/DdsStep.h"
#include "analysis/Figures.h"
#include "analysis/Interpolation.h"
#include "analysis/Report.h"
#include "analysis/Wav.h"
#endif

namespace cli {
namespace {

#ifdef MORVANE_ANALYSIS
// What the synthesizer plays from `values`, interpolating between them
// with `interpolation`. The options were checked against the table's length
// (DdsRefusalFor) and the played table's size before anything was written.
analysis::SynthesizerReport Played(const SynthesizerOptions& dds,
                                   std::span<const std::int32_t> values, std::size_t spurs,
                                   const analysis::InterpolationReport* interpolation) {
  analysis::SynthesizerReport synthesizer;
  synthesizer.settings = {dds.clock_hz, dds.accumulator_bits, dds.step};
  Progress progress(_("analysing the synthesizer"));
  // The callback holds `progress` by reference, so `progress` is declared first and must outlive
  // the analysis calls below.
  const analysis::DdsAnalysisOptions options{spurs, [&progress](double done) { progress(done); }};
  if (interpolation) {
    analysis::InterpolatedResult result = analysis::AnalyseInterpolated(
        synthesizer.settings, values, interpolation->fraction_bits, options);
    // The option checks have already run, so a refusal here is a contradiction within the program,
    // not a user's mistake: it throws logic_error rather than a usage message. The test also makes
    // sure that the std::get below finds its figures.
    if (!std::holds_alternative<analysis::InterpolatedFigures>(result)) {
      throw std::logic_error("AnalyseInterpolated refused what the options' checks took");
    }
    // Only the synthesizer's part of the interpolated figures is kept, so both branches fill the
    // same field and the reports need not know which one ran.
    synthesizer.figures = std::move(std::get<analysis::InterpolatedFigures>(result).dds);
  } else {
    analysis::DdsResult result = analysis::AnalyseDds(synthesizer.settings, values, options);
    if (std::holds_alternative<analysis::DdsRefusal>(result)) {
      throw std::logic_error("AnalyseDds refused settings that DdsRefusalFor took");
    }
    synthesizer.figures = std::move(std::get<analysis::DdsFigures>(result));
  }
  // Set for --frequency only. The step is already in `dds.step`; the search runs again for the
  // difference between the tone asked for and the one played. CheckSynthesizer has put the same
  // three values through it and thrown on a refusal, so std::get finds a StepChoice.
  if (dds.frequency_hz) {
    const auto choice = std::get<analysis::StepChoice>(
        analysis::StepForFrequency(dds.clock_hz, dds.accumulator_bits, *dds.frequency_hz));
    synthesizer.asked =
        analysis::AskedFrequency{*dds.frequency_hz, choice.difference_hz, choice.difference_ppm};
  }
  return synthesizer;
}
#endif

}  // namespace

void RunOutputsSink::Prepare() {
  outputs_.Create();
}

void RunOutputsSink::File(std::string_view option, std::string_view bytes) {
  // Find's result is used untested: `option` must have been added to the outputs before.
  // WriteTable adds --plot and --wav under the same conditions under which WriteReports sends
  // them.
  WriteWhole(*outputs_.Find(option), bytes);
}

void RunOutputsSink::Text(std::string_view text) {
  // The text's output is added only now, when there is a text, so a run that has nothing to tell
  // adds none.
  WriteWhole(outputs_.AddText("--report", table_on_standard_output_), text);
}

// Without the analysis, ParseOptions refuses every option that leads here.
void WriteReports([[maybe_unused]] const ReportOptions& options, [[maybe_unused]] int bits,
                  [[maybe_unused]] bool is_signed,
                  [[maybe_unused]] std::span<const std::int32_t> values,
                  [[maybe_unused]] std::span<const long double> formula,
                  [[maybe_unused]] std::u16string_view title, [[maybe_unused]] ReportSink& sink,
                  [[maybe_unused]] const analysis::Report* preface) {
#ifdef MORVANE_ANALYSIS
  const formats::TableShape shape{values.size(), bits, is_signed};
  // A copy, since `preface` belongs to the caller and parts of the report are filled in or cleared
  // below.
  analysis::Report report = preface ? *preface : analysis::Report{};
  // Needed without --report too: the plot reads these figures.
  report.table = analysis::AnalyseTable(shape, values, formula);
  const bool reported = options.report != ReportOptions::Report::kNone;
  // The plot draws as many spurs as it has columns for; the report lists
  // those asked for, the strongest first, which are the plot's first ones.
  const analysis::InterpolationReport* interpolation =
      preface && preface->interpolation ? &*preface->interpolation : nullptr;
  std::optional<analysis::SynthesizerReport> synthesizer;
  if (options.Plays()) {
    synthesizer =
        Played(*options.dds, values,
               options.plot.empty() ? options.dds->spurs : analysis::kChartedSpurs, interpolation);
  }
  // The plot comes before the steps below that clear `report.table`, shorten the spur list and
  // move `synthesizer` away, since it reads all three.
  if (!options.plot.empty()) {
    const analysis::SynthesizerChart chart{
        synthesizer ? synthesizer->settings.clock_hz : 0,
        synthesizer ? synthesizer->figures : analysis::DdsFigures{}};
    sink.File("--plot", analysis::ChartSvg(formats::Utf8FromUtf16(std::u16string(title)), shape,
                                           values, formula, *report.table, CatalogueChartWords(),
                                           synthesizer ? &chart : nullptr));
  }
  if (!options.wav.empty()) {
    sink.File("--wav",
              interpolation
                  ? analysis::InterpolatedToneWav(shape, values, interpolation->fraction_bits,
                                                  options.tone_hz, options.seconds)
                  : analysis::ToneWav(shape, values, options.tone_hz, options.seconds));
  }
  if (!reported) {
    // A design and a quarter say what they did all the same; the
    // interpolation's figures are the report's.
    if (!preface || (!preface->design && !preface->interpolated_design && !preface->quarter)) {
      return;
    }
    // What is left is how the table came about. The synthesizer's figures are not added in this
    // branch either, even if the plot used them.
    report.table.reset();
    report.interpolation.reset();
  } else if (synthesizer) {
    // The smaller of the two sizes, because resize alone would also lengthen the list with blank
    // spurs. With 10 asked for, 40 charted ones are cut to 10, while 3 found stay 3.
    synthesizer->figures.spurs.resize(
        std::min(synthesizer->figures.spurs.size(), options.dds->spurs));
    report.synthesizer = std::move(synthesizer);
  }
  // Without --report the choice is kNone, so a design or a quarter is told as text, never as JSON.
  sink.Text(options.report == ReportOptions::Report::kJson
                ? analysis::ReportJson(report)
                : ReportText(report, options.all_candidates));
#endif
}

}  // namespace cli
