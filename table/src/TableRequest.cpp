// SPDX-License-Identifier: MIT
#include "table/TableRequest.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "table/AsmFormat.h"

namespace table {

// Runs one table request: the formula is judged, samples are taken and formatted in groups, and
// the text goes to the output. A refused formula returns before Create, so the output is not
// touched. RunTableRequest connects this to the view, the table in memory and a file; an exception
// from the output passes through it, so neither the redraw nor the closing message happens then.
RequestOutcome WriteTable(Evaluator& evaluator, const TextSource& formel, const TextSource& titel,
                          const TableShape& shape, const TableFormat& format, TableOutput& output,
                          const std::function<void(const Sample& sample, std::size_t k)>& taken) {
  if (!AcceptsFormula(evaluator, formel())) return RequestOutcome::kFormulaRefused;

  output.Create();
  output.Write(format.Head(titel(), shape));

  // Whole groups are written straight from the sampled run; a group that
  // one run begins and the next one ends waits here.
  const std::size_t group_size = format.GroupSize();
  std::vector<Sample> pending;
  pending.reserve(group_size);
  SampleTable(evaluator, formel, shape, [&](std::span<const Sample> run, std::size_t first) {
    if (taken) {
      for (std::size_t i = 0; i < run.size(); ++i) taken(run[i], first + i);
    }
    // Taken before `run` and `first` are changed below; a short group may be written only when
    // this is true.
    const bool ends_table = first + run.size() == shape.samples;
    if (!pending.empty()) {
      // Tops up the waiting group. With groups of 8, a run of 5 at 0 waits; a run of 6 at 5 gives
      // 3, `first` becomes 8, and the group is written from index 8 - 8 = 0. The other 3 samples
      // then wait from index 8.
      const std::size_t needed = std::min(group_size - pending.size(), run.size());
      pending.insert(pending.end(), run.begin(), run.begin() + static_cast<std::ptrdiff_t>(needed));
      run = run.subspan(needed);
      first += needed;
      if (pending.size() < group_size && !ends_table) return;
      output.Write(format.Values(pending, first - pending.size(), shape));
      pending.clear();
    }
    // Needs a group size of at least 1, as 0 would never shorten the run.
    for (; run.size() >= group_size; run = run.subspan(group_size), first += group_size) {
      output.Write(format.Values(run.first(group_size), first, shape));
    }
    // Without this, a table that ends on a group boundary would get an extra, empty group.
    if (run.empty()) return;
    if (ends_table) {
      output.Write(format.Values(run, first, shape));
    } else {
      pending.assign(run.begin(), run.end());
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
        // Stored as the samples are taken, before their text is written, so entries already set
        // stay set if a write then throws.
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
