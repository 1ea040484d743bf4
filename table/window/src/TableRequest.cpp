// SPDX-License-Identifier: MIT
#include "table/TableRequest.h"

#include <memory>

#include "table/MathFuncEvaluator.h"
#include "table/TableOutput.h"

namespace table {

RequestOutcome RunTableRequest(RequestView& view, Table& entries,
                               const std::filesystem::path& file) {
  MathFuncEvaluator evaluator;
  return RunTableRequest(view, entries, file, evaluator);
}

RequestOutcome RunTableRequest(RequestView& view, Table& entries, const std::filesystem::path& file,
                               Evaluator& evaluator, FileSystem& system) {
  view.BlankField();
  const std::unique_ptr<formats::TableFormat> format = formats::MakeAsmFormat();
  TableFileOutput output(file, system);
  const RequestOutcome outcome = WriteTable(
      evaluator, [&view] { return view.FormelText(); }, [&view] { return view.TitelText(); },
      formats::TableShape{}, *format, output,
      [&entries](const formats::Sample& sample, std::size_t k) {
        entries[k] = static_cast<std::uint8_t>(sample.value);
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
