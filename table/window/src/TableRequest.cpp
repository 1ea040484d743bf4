// SPDX-License-Identifier: MIT
#include "table/TableRequest.h"

#include <memory>

#include "table/MathFuncEvaluator.h"
#include "table/TableOutput.h"

namespace table {

namespace {

// Blanks the field, has WriteTable pull both texts from the view and send the formatted table to
// the output, then reports the result in a message box. The three public overloads differ only in
// who supplies the evaluator and the file calls, and all end here. Exceptions are not caught, so
// they reach the caller without a redraw or message.
RequestOutcome RunRequest(RequestView& view, Table& entries, const std::filesystem::path& file,
                          Evaluator& evaluator, TableFileOutput& output) {
  view.BlankField();
  const std::unique_ptr<formats::TableFormat> format = formats::MakeAsmFormat();
  const RequestOutcome outcome = WriteTable(
      evaluator, [&view] { return view.FormelText(); }, [&view] { return view.TitelText(); },
      formats::TableShape{}, *format, output,
      [&entries](const formats::Sample& sample, std::size_t k) {
        // The cast keeps the low eight bits: 200 is stored as 200, and -1 would become 255.
        entries[k] = static_cast<std::uint8_t>(sample.value);
      });
  // A refused formula returns here, before the redraw and the success message.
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

}  // namespace

RequestOutcome RunTableRequest(RequestView& view, Table& entries,
                               const std::filesystem::path& file) {
  // Lives on this stack frame, which outlasts the request that borrows it by reference.
  MathFuncEvaluator evaluator;
  return RunTableRequest(view, entries, file, evaluator);
}

RequestOutcome RunTableRequest(RequestView& view, Table& entries, const std::filesystem::path& file,
                               Evaluator& evaluator) {
  TableFileOutput output(file);
  return RunRequest(view, entries, file, evaluator, output);
}

RequestOutcome RunTableRequest(RequestView& view, Table& entries, const std::filesystem::path& file,
                               Evaluator& evaluator, FileSystem& system) {
  TableFileOutput output(file, system);
  return RunRequest(view, entries, file, evaluator, output);
}

}  // namespace table
