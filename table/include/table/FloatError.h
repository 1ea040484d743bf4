// SPDX-License-Identifier: MIT
#pragma once
// A floating-point fault of a request: one the evaluator gave back for a
// value of X, or a value that does not fit a Real6.

#include <cstddef>
#include <optional>
#include <stdexcept>

namespace table {

enum class FloatFault { kDivideByZero, kInvalid, kOverflow };

// The sample that a fault met: entry `index` of the table, at `x`.
struct FaultySample {
  std::size_t index = 0;
  long double x = 0.0L;
};

class FloatError : public std::runtime_error {
 public:
  explicit FloatError(FloatFault fault);
  FloatFault Fault() const { return fault_; }

  // Set by the sampling as the error passes, so that a caller who shows more
  // than the message can say where; the message stays the same.
  void SetSample(FaultySample sample) { sample_ = sample; }
  const std::optional<FaultySample>& Sample() const { return sample_; }

 private:
  FloatFault fault_;
  std::optional<FaultySample> sample_;
};

}  // namespace table
