// SPDX-License-Identifier: MIT
#pragma once
// The one pipeline behind every table, the window's and the command line's:
// judge the formula, then sample (src/Sampling.h, the one sampling loop)
// while the writing level (TableWriter.h) creates the output, writes the
// head, each group as it is complete, the tail, and closes. A table held
// whole takes the same two levels one after the other: SampledTable, then
// WriteHeldTable.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "formats/TableFormat.h"
#include "table/Evaluator.h"
#include "table/FormulaSource.h"
#include "table/TableOutput.h"

namespace table {

// The window's boxes at start, and the command line's formula and title
// when it is given none.
inline constexpr const char* kPresetFormula = "128 + 127 * Sin (X)";
inline constexpr const char* kPresetTitle = "Sinustabelle";

// What the window says when the evaluator refuses the formula.
inline constexpr const char* kFormulaRejected = "Fehler: Formelsyntax überprüfen!";

// How a request ended when nothing was thrown.
enum class RequestOutcome { kWritten, kFormulaRefused };

// The table of `formula` in `format` to `output`. A refused formula returns
// before the output is created. `taken(sample, k)`, if given, runs as soon as
// sample k is complete. Failures leave as FloatError or IoFailure; `output`
// then shows nothing of the new table.
RequestOutcome WriteTable(
    Evaluator& evaluator, const TextSource& formula, const TextSource& title,
    const formats::TableShape& shape, const formats::TableFormat& format, TableOutput& output,
    const std::function<void(const formats::Sample& sample, std::size_t k)>& taken = {});

// The samples of `formula` in `shape`, held in memory, as WriteTable takes
// them: for a caller that must see the whole table before it writes any of
// it (through WriteHeldTable, TableWriter.h). nullopt when the evaluator
// refuses the formula; a fault leaves as FloatError.
std::optional<std::vector<formats::Sample>> SampledTable(Evaluator& evaluator,
                                                         const TextSource& formula,
                                                         const formats::TableShape& shape);

}  // namespace table
