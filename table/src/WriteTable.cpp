// SPDX-License-Identifier: MIT
#include "table/WriteTable.h"

#include <string_view>

#include "Sampling.h"
#include "table/TableWriter.h"

namespace table {
namespace {

// Hands the first 255 characters of `formula` to Definiere, then asks Fehler.
bool AcceptsFormula(Evaluator& evaluator, std::u16string_view formula) {
  const FormulaText judged = MakeFormulaText(formula);
  evaluator.Definiere(judged.data());
  return !evaluator.Fehler();
}

}  // namespace

// The formula is judged before the writer exists, because the writer's constructor already creates
// the output; a refused formula thus leaves it untouched. The title is asked for only after that.
// If a step throws, Finish is not reached.
RequestOutcome WriteTable(
    Evaluator& evaluator, const TextSource& formula, const TextSource& title,
    const formats::TableShape& shape, const formats::TableFormat& format, TableOutput& output,
    const std::function<void(const formats::Sample& sample, std::size_t k)>& taken) {
  if (!AcceptsFormula(evaluator, formula())) return RequestOutcome::kFormulaRefused;

  TableWriter writer(format, title(), shape, output);
  SampleTable(evaluator, formula, shape,
              [&](std::span<const formats::Sample> run, std::size_t first) {
                // `taken` may be empty. It sees a run before the writer does, with indices in the
                // whole table: the third sample of a run starting at 16 gets k = 18.
                if (taken) {
                  for (std::size_t i = 0; i < run.size(); ++i) taken(run[i], first + i);
                }
                writer.Take(run);
              });
  writer.Finish();
  return RequestOutcome::kWritten;
}

// Gives no value for a refused formula, before any sample is taken. Otherwise the runs are copied
// one after another into a single vector, so their start index is not used.
std::optional<std::vector<formats::Sample>> SampledTable(Evaluator& evaluator,
                                                         const TextSource& formula,
                                                         const formats::TableShape& shape) {
  if (!AcceptsFormula(evaluator, formula())) return std::nullopt;
  std::vector<formats::Sample> samples;
  samples.reserve(shape.samples);
  SampleTable(evaluator, formula, shape,
              [&samples](std::span<const formats::Sample> run, std::size_t) {
                samples.insert(samples.end(), run.begin(), run.end());
              });
  return samples;
}

}  // namespace table
