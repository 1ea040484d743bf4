// SPDX-License-Identifier: MIT
#pragma once
// The formula evaluator as a request sees it: the three operations it calls,
// and many values of X at once. Tests put their own evaluator in its place.

#include <cstddef>
#include <memory>
#include <span>

namespace mathfunc {
class FormulaEvaluator;
}

namespace table {

class Evaluator {
 public:
  virtual ~Evaluator() = default;
  // Takes the formula that the next Fehler judges.
  virtual void Definiere(const unsigned char* formel) = 0;
  // True when that formula cannot be evaluated.
  virtual bool Fehler() = 0;
  virtual long double F_von_X(const unsigned char* formel, double x) = 0;

  // F_von_X(formel, xs[i]) into ys[i] (ys as long as xs), in order, until a
  // call leaves a fault flag raised: returns how many left none. The flags
  // are then as that call left them. Here one call after the other.
  virtual std::size_t F_von_X_Many(const unsigned char* formel, std::span<const double> xs,
                                   std::span<long double> ys);
};

// The MathFunc library.
class MathFuncEvaluator final : public Evaluator {
 public:
  void Definiere(const unsigned char* formel) override;
  bool Fehler() override;
  long double F_von_X(const unsigned char* formel, double x) override;
};

// The same evaluator linked into this program instead of called through the
// library: the same results, and many values at once at far less than the
// cost of as many calls. For the command line, whose tables run to 65536
// values; the window keeps to the library.
class LinkedEvaluator final : public Evaluator {
 public:
  LinkedEvaluator();
  ~LinkedEvaluator() override;
  void Definiere(const unsigned char* formel) override;
  bool Fehler() override;
  long double F_von_X(const unsigned char* formel, double x) override;
  std::size_t F_von_X_Many(const unsigned char* formel, std::span<const double> xs,
                           std::span<long double> ys) override;

 private:
  std::unique_ptr<mathfunc::FormulaEvaluator> evaluator_;
};

}  // namespace table
