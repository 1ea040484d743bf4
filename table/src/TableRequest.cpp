// SPDX-License-Identifier: MIT
#include "table/TableRequest.h"

#include "table/Sampling.h"
#include "table/TableFile.h"
#include "table/TableText.h"

namespace table {

void RunTableRequest(RequestView& view, Table& tabelle, const std::filesystem::path& file) {
  MathFuncEvaluator evaluator;
  RunTableRequest(view, tabelle, file, evaluator);
}

void RunTableRequest(RequestView& view, Table& tabelle, const std::filesystem::path& file,
                     Evaluator& evaluator, FileSystem& system) {
  view.BlankField();
  if (!AcceptsFormula(evaluator, view.FormelText())) {
    view.ShowMessage(kFormulaRejected);
    return;
  }

  TableFile table_file(file, system);
  table_file.Create();
  table_file.ThrowPendingError();
  table_file.Write(CommentLine(view.TitelText()));
  table_file.Write(kLineEnd);
  table_file.ThrowPendingError();

  SampleTable(
      evaluator, [&view] { return view.FormelText(); }, tabelle,
      [&](std::size_t k) {
        if ((k + 1) % kEntriesPerLine != 0) return;
        table_file.Write(DataLine(tabelle, k / kEntriesPerLine));
        table_file.Write(kLineEnd);
        table_file.ThrowPendingError();
      });
  table_file.Close();
  table_file.ThrowPendingError();

  view.RedrawTable();
  std::string message = "\"";
  message += file.filename().string();
  message += "\" wurde erstellt.";
  view.ShowMessage(message);
}

}  // namespace table
