// SPDX-License-Identifier: MIT
#pragma once
// The evaluator object: the three operations of MathFunc as one C++ object,
// with F_von_X for many values of X at once. The MathFunc library is one of
// these per thread behind its C functions; a program that links the
// evaluator in holds its own. Nothing is thrown out of it, and it reads and
// sets no floating-point flag: a fault comes back as a value.

#include <memory>
#include <span>

#include "mathfunc/Fault.h"

namespace mathfunc {

class FormulaCache;

class FormulaEvaluator {
 public:
  // Allocates nothing, and can be made at compile time: one held per thread
  // is then ready when the thread starts, with nothing to run or throw at
  // its first call.
  constexpr FormulaEvaluator() noexcept = default;
  ~FormulaEvaluator();
  FormulaEvaluator(const FormulaEvaluator&) = delete;
  FormulaEvaluator& operator=(const FormulaEvaluator&) = delete;

  // Takes the formula (length-prefixed text, mathfunc/FormulaText.h) that
  // the next Fehler judges, and compiles it.
  void Definiere(const unsigned char* formula);
  // True when the formula last given to Definiere cannot be evaluated, and
  // before the first.
  bool Fehler() const { return defined_formula_failed_; }

  // F(xs[i]) of `formula` into ys[i] (ys as long as xs), in order, until the
  // first fault; the values from the faulting one on are unspecified. A text
  // that Fehler would reject is an invalid operation at the first value. The
  // floating-point modes are set and the text looked up once for all, which
  // for a table is most of what a single value costs beside the formula itself.
  Evaluated F_von_X_Many(const unsigned char* formula, std::span<const double> xs,
                         std::span<long double> ys);

 private:
  // Made when the first text comes, inside the calls that catch what that throws.
  FormulaCache& Cache();

  // Deletes the cache where its type is known (FormulaEvaluator.cpp), so that
  // the constructor above needs nothing of it.
  struct CacheDeleter {
    void operator()(FormulaCache* cache) const;
  };
  // The last text compiled, kept by its bytes: a request hands the same text
  // over for every sample.
  std::unique_ptr<FormulaCache, CacheDeleter> cache_;
  bool defined_formula_failed_ = true;
};

}  // namespace mathfunc
