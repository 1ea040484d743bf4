#pragma once
// A floating-point fault of a request: raised by the evaluator (its flag left
// in <cfenv>) or by a value that does not fit a Real6.

#include <stdexcept>

namespace table {

class FloatError : public std::runtime_error {
 public:
  enum class Kind { DivideByZero, Invalid, Overflow };

  explicit FloatError(Kind kind);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace table
