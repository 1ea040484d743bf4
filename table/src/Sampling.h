// SPDX-License-Identifier: MIT
#pragma once
// The samples of one period, from the formula's text to the table's entries.

#include <cstddef>
#include <functional>
#include <span>

#include "formats/TableFormat.h"
#include "table/Evaluator.h"
#include "table/FormulaSource.h"

namespace table {

// The shape.samples samples of one period, X ascending from 0
// (SamplePositions). `formula` is asked for the text anew before every
// evaluation, unless it is fixed. `taken(run, first)` runs as soon as a run
// of samples is complete, run[i] being sample first + i: each sample alone
// for a text read anew, up to BlockSampler::kMaxBlock at once for a fixed
// one. A FloatError ends the sampling at sample k, once the samples before
// it are taken; it leaves with its sample set.
void SampleTable(
    Evaluator& evaluator, const TextSource& formula, const formats::TableShape& shape,
    const std::function<void(std::span<const formats::Sample> run, std::size_t first)>& taken);

}  // namespace table
