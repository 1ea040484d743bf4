// SPDX-License-Identifier: MIT
#include "Sampling.h"

#include "BlockSampler.h"
#include "ConvertedFormula.h"

namespace table {

void SampleTable(
    Evaluator& evaluator, const TextSource& formula, const formats::TableShape& shape,
    const std::function<void(std::span<const formats::Sample> run, std::size_t first)>& taken) {
  ConvertedFormula text(formula);
  // A text that is read anew is read before every evaluation, so it goes
  // one sample at a time.
  BlockSampler sampler(shape, text.IsFixed() ? BlockSampler::kMaxBlock : 1);
  while (!sampler.Done()) {
    const std::size_t first = sampler.First();
    const SampledBlock block = sampler.Next(evaluator, text.Next().data());
    if (!block.samples.empty()) taken(block.samples, first);
    if (block.fault) throw *block.fault;
  }
}

}  // namespace table
