// SPDX-License-Identifier: MIT
#pragma once
// The batch level of the sampling: a block of positions evaluated in one
// call of the evaluator, each value narrowed to a Real6 and made a table
// entry.

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "formats/TableFormat.h"
#include "table/Evaluator.h"
#include "table/FloatError.h"
#include "table/SamplePositions.h"

namespace table {

// What one block came to: its samples up to the first fault, and the fault.
struct SampledBlock {
  std::span<const formats::Sample> samples;
  // With its sample set; the block's samples are those before it.
  std::optional<FloatError> fault;
};

class BlockSampler {
 public:
  // The most samples evaluated in one call: the evaluator sets its modes and
  // finds the compiled text once for them all.
  static constexpr std::size_t kMaxBlock = 256;

  // The samples of `shape`, `block` (1 .. kMaxBlock) at a time.
  BlockSampler(const formats::TableShape& shape, std::size_t block);

  bool Done() const { return first_ == shape_.samples; }
  // The index of the next block's first sample.
  std::size_t First() const { return first_; }

  // The next block, `formula` evaluated by `evaluator`. The samples stay
  // valid until the block after it.
  SampledBlock Next(Evaluator& evaluator, const unsigned char* formula);

 private:
  using Samples = std::array<formats::Sample, kMaxBlock>;

  // The next position from `positions`, as position i of the block in buffer `buffer`.
  void Place(SamplePositions& positions, std::size_t buffer, std::size_t i) {
    const double x = positions.Next();
    samples_[buffer][i].x = x;
    xs_[buffer][i] = x;
  }

  const formats::TableShape& shape_;
  const std::size_t block_;
  SamplePositions positions_;
  std::size_t first_ = 0;
  // Two of each, this block's and the next one's (see Next).
  std::size_t current_ = 0;
  std::array<Samples, 2> samples_;
  std::array<std::array<double, kMaxBlock>, 2> xs_;
  std::array<long double, kMaxBlock> values_;
};

}  // namespace table
