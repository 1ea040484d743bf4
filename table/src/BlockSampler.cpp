// SPDX-License-Identifier: MIT
#include "BlockSampler.h"

#include <algorithm>
#include <cstring>

#include "table/SampleValue.h"

namespace table {
namespace {

FloatFault FloatFaultOf(mathfunc::Fault fault) {
  switch (fault) {
    case mathfunc::Fault::kDivByZero:
      return FloatFault::kDivideByZero;
    case mathfunc::Fault::kOverflow:
      return FloatFault::kOverflow;
    case mathfunc::Fault::kInvalid:
    case mathfunc::Fault::kNone:  // an evaluator that stopped without saying why
      break;
  }
  return FloatFault::kInvalid;
}

}  // namespace

BlockSampler::BlockSampler(const formats::TableShape& shape, std::size_t block)
    : shape_(shape), block_(block), positions_(shape.samples) {
  for (std::size_t i = 0; i < std::min(block_, shape_.samples); ++i) Place(positions_, current_, i);
}

SampledBlock BlockSampler::Next(Evaluator& evaluator, const unsigned char* formula) {
  const std::size_t first = first_;
  const std::size_t n = std::min(block_, shape_.samples - first);
  const std::size_t next_n = std::min(block_, shape_.samples - first - n);  // at most n
  // Each call hands the text over anew, as the evaluator's interface asks;
  // it finds the compiled form by the text's bytes, so this costs a comparison.
  const mathfunc::Evaluated evaluated =
      evaluator.F_von_X_Many(formula, {xs_[current_].data(), n}, {values_.data(), n});
  Samples& samples = samples_[current_];
  const std::size_t next = 1 - current_;
  // Each position follows from the one before, so working them out is one
  // long chain of waits; those of the next block are worked out here, while
  // this one is taken apart, where the processor has other work beside them.
  // From a copy, which stays in registers through the loop.
  SamplePositions positions = positions_;
  for (std::size_t i = 0; i < n; ++i) {
    if (i < next_n) Place(positions, next, i);
    try {
      // A fault stops the table at its sample, once those before it are taken.
      if (i == evaluated.made) throw FloatError(FloatFaultOf(evaluated.fault));
      samples[i].value = SampleValue(Real6::Narrow(values_[i]), shape_);
    } catch (FloatError& error) {
      error.SetSample({first + i, samples[i].x});
      return {{samples.data(), i}, std::move(error)};  // no block follows a fault
    }
    // Copied as bytes: through the x87 unit a long double's store costs
    // more than the rest of the sample's bookkeeping.
    std::memcpy(&samples[i].f, &values_[i], sizeof(long double));
  }
  positions_ = positions;
  first_ += n;
  current_ = next;
  return {{samples.data(), n}, std::nullopt};
}

}  // namespace table
