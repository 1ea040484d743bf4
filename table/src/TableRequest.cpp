// SPDX-License-Identifier: MIT
#include "table/TableRequest.h"

#include <memory>
#include <vector>

#include "table/AsmFormat.h"

namespace table {

RequestOutcome WriteTable(Evaluator& evaluator, const TextSource& formel, const TextSource& titel,
                          const TableShape& shape, const TableFormat& format, TableOutput& output,
                          const std::function<void(const Sample& sample, std::size_t k)>& taken) {
  if (!AcceptsFormula(evaluator, formel())) return RequestOutcome::kFormulaRefused;

  output.Create();
  output.Write(format.Head(titel(), shape));

  std::vector<Sample> group;
  group.reserve(format.GroupSize());
  SampleTable(evaluator, formel, shape, [&](const Sample& sample, std::size_t k) {
    if (taken) taken(sample, k);
    group.push_back(sample);
    if (group.size() == format.GroupSize() || k + 1 == shape.samples) {
      output.Write(format.Values(group, k + 1 - group.size(), shape));
      group.clear();
    }
  });
  output.Write(format.Tail(shape));
  output.Close();
  return RequestOutcome::kWritten;
}

RequestOutcome RunTableRequest(RequestView& view, Table& tabelle,
                               const std::filesystem::path& file) {
  MathFuncEvaluator evaluator;
  return RunTableRequest(view, tabelle, file, evaluator);
}

RequestOutcome RunTableRequest(RequestView& view, Table& tabelle, const std::filesystem::path& file,
                               Evaluator& evaluator, FileSystem& system) {
  view.BlankField();
  const std::unique_ptr<TableFormat> format = MakeAsmFormat();
  TableFileOutput output(file, system);
  const RequestOutcome outcome = WriteTable(
      evaluator, [&view] { return view.FormelText(); }, [&view] { return view.TitelText(); },
      TableShape{}, *format, output,
      [&tabelle](const Sample& sample, std::size_t k) {
        tabelle[k] = static_cast<std::uint8_t>(sample.value);
      });
  if (outcome == RequestOutcome::kFormulaRefused) {
    view.ShowMessage(kFormulaRejected);
    return outcome;
  }

  view.RedrawTable();
  std::string message = "\"";
  message += file.filename().string();
  message += "\" wurde erstellt.";
  view.ShowMessage(message);
  return outcome;
}

}  // namespace table
