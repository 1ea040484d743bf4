// SPDX-License-Identifier: MIT
#pragma once
// A floating-point fault of a request: raised by the evaluator (its flag left
// in <cfenv>) or by a value that does not fit a Real6.

#include <stdexcept>

namespace table {

enum class FloatFault { kDivideByZero, kInvalid, kOverflow };

class FloatError : public std::runtime_error {
 public:
  explicit FloatError(FloatFault fault);
  FloatFault Fault() const { return fault_; }

 private:
  FloatFault fault_;
};

}  // namespace table
