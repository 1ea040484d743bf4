#pragma once
// The three operations of the formula evaluator that a request calls. The
// request goes through this table so tests can put their own evaluator in.

namespace table {

struct Evaluator {
  void (*definiere)(const unsigned char* formel);
  unsigned char (*fehler)();
  long double (*f_von_x)(const unsigned char* formel, double x);
};

// The operations of the MathFunc library.
Evaluator MathFuncEvaluator();

}  // namespace table
