// SPDX-License-Identifier: MIT
#include "FormulaEvaluator.h"
#include "table/Evaluator.h"

namespace table {

LinkedEvaluator::LinkedEvaluator() : evaluator_(std::make_unique<mathfunc::FormulaEvaluator>()) {}

// Defaulted here, where FormulaEvaluator.h is included: the unique_ptr can delete only a complete
// type.
LinkedEvaluator::~LinkedEvaluator() = default;

void LinkedEvaluator::Definiere(const unsigned char* formel) {
  evaluator_->Definiere(formel);
}

bool LinkedEvaluator::Fehler() {
  return evaluator_->Fehler();
}

long double LinkedEvaluator::F_von_X(const unsigned char* formel, double x) {
  return evaluator_->F_von_X(formel, x);
}

// Passes the whole span on in one call, in place of the base class's loop, which clears and tests
// the flags around each sample.
std::size_t LinkedEvaluator::F_von_X_Many(const unsigned char* formel, std::span<const double> xs,
                                          std::span<long double> ys) {
  return evaluator_->F_von_X_Many(formel, xs, ys);
}

}  // namespace table
