// SPDX-License-Identifier: MIT
#include "table/WriteTable.h"

#include <string_view>

#include "Sampling.h"
#include "formats/GroupedWriter.h"

namespace table {
namespace {

// Hands the first 255 characters of `formula` to Definiere, then asks Fehler.
bool AcceptsFormula(Evaluator& evaluator, std::u16string_view formula) {
  const FormulaText judged = MakeFormulaText(formula);
  evaluator.Definiere(judged.data());
  return !evaluator.Fehler();
}

}  // namespace

RequestOutcome WriteTable(
    Evaluator& evaluator, const TextSource& formula, const TextSource& title,
    const formats::TableShape& shape, const formats::TableFormat& format, TableOutput& output,
    const std::function<void(const formats::Sample& sample, std::size_t k)>& taken) {
  if (!AcceptsFormula(evaluator, formula())) return RequestOutcome::kFormulaRefused;

  output.Create();
  output.Write(format.Head(title(), shape));
  formats::GroupedWriter writer(format, shape);
  const auto write = [&output](std::string_view text) { output.Write(text); };
  SampleTable(evaluator, formula, shape,
              [&](std::span<const formats::Sample> run, std::size_t first) {
                if (taken) {
                  for (std::size_t i = 0; i < run.size(); ++i) taken(run[i], first + i);
                }
                writer.Take(run, write);
              });
  writer.Finish(write);
  output.Write(format.Tail(shape));
  output.Close();
  return RequestOutcome::kWritten;
}

}  // namespace table
