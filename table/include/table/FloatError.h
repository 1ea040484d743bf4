// SPDX-License-Identifier: MIT
#pragma once
// A floating-point fault of a request: raised by the evaluator (its flag left
// in <cfenv>) or by a value that does not fit a Real6.

#include <cstddef>
#include <optional>
#include <stdexcept>

namespace table {

enum class FloatFault { kDivideByZero, kInvalid, kOverflow };

class FloatError : public std::runtime_error {
 public:
  explicit FloatError(FloatFault fault);
  FloatFault Fault() const { return fault_; }

  // Where the sampling stood when the fault came: the sample's number and its
  // X. Set by the sampling loop; empty for a fault outside it.
  std::optional<std::size_t> sample;
  std::optional<long double> x;

 private:
  FloatFault fault_;
};

}  // namespace table
