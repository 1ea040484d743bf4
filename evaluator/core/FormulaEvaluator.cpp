// SPDX-License-Identifier: MIT
#include "mathfunc/FormulaEvaluator.h"

#include <optional>

#include "EvaluationModes.h"
#include "FormulaCache.h"
#include "Program.h"

namespace mathfunc {

FormulaEvaluator::~FormulaEvaluator() = default;

void FormulaEvaluator::CacheDeleter::operator()(FormulaCache* cache) const {
  delete cache;
}

FormulaCache& FormulaEvaluator::Cache() {
  if (!cache_) cache_.reset(new FormulaCache());
  return *cache_;
}

void FormulaEvaluator::Definiere(const unsigned char* formula) {
  const EvaluationModes modes;  // constant parts are worked out now
  try {
    defined_formula_failed_ = true;
    if (formula == nullptr) return;
    defined_formula_failed_ = !Cache().Get(formula).has_value();
  } catch (...) {
    defined_formula_failed_ = true;
  }
}

Evaluated FormulaEvaluator::F_von_X_Many(const unsigned char* formula, std::span<const double> xs,
                                         std::span<long double> ys) {
  if (xs.empty()) return {};
  const EvaluationModes modes;
  try {
    if (formula == nullptr) return {0, Fault::kInvalid};
    const std::optional<Program>& program = Cache().Get(formula);
    if (!program) return {0, Fault::kInvalid};
    std::size_t i = 0;
    // Two at a time while none faults; from a pair with a fault on, one at
    // a time, so that the first fault is found where it is.
    for (; i + 1 < xs.size(); i += 2) {
      if (!program->RunPair(xs[i], xs[i + 1], ys[i], ys[i + 1])) break;
    }
    for (; i < xs.size(); ++i) {
      Fault fault = Fault::kNone;
      ys[i] = program->Run(xs[i], fault);
      if (fault != Fault::kNone) return {i, fault};
    }
    return {xs.size(), Fault::kNone};
  } catch (...) {
    // Run throws nothing; the look-up may fail to allocate before any value.
    return {0, Fault::kInvalid};
  }
}

}  // namespace mathfunc
