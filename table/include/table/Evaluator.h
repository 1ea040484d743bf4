// SPDX-License-Identifier: MIT
#pragma once
// The formula evaluator as a request sees it: the three operations it calls.
// Tests put their own evaluator in its place.

namespace table {

class Evaluator {
 public:
  virtual ~Evaluator() = default;
  // Takes the formula that the next Fehler judges.
  virtual void Definiere(const unsigned char* formel) = 0;
  // True when that formula cannot be evaluated.
  virtual bool Fehler() = 0;
  virtual long double F_von_X(const unsigned char* formel, double x) = 0;
};

// The MathFunc library.
class MathFuncEvaluator final : public Evaluator {
 public:
  void Definiere(const unsigned char* formel) override;
  bool Fehler() override;
  long double F_von_X(const unsigned char* formel, double x) override;
};

}  // namespace table
