// SPDX-License-Identifier: MIT
// The evaluator linked in against the MathFunc library: the same bits for
// every value, the same fault at the same sample, in one call for many values.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "MathFunc.h"
#include "MathFuncFlags.h"
#include "table/AsmFormat.h"
#include "table/FloatError.h"
#include "table/TableRequest.h"

namespace table {
namespace {

std::vector<double> Positions(std::size_t samples) {
  std::vector<double> xs;
  const Real6 step = SampleStep(samples);
  Real6 x;
  for (std::size_t k = 0; k < samples; ++k) {
    xs.push_back(x.ToDouble());
    x = NextSamplePosition(x, step);
  }
  return xs;
}

bool SameBits(long double a, long double b) {
  // The ten bytes of the x87 format; the padding after them is undefined.
  return std::memcmp(&a, &b, 10) == 0;
}

TEST(LinkedEvaluatorTest, ManyValuesAtOnceAreTheLibrarysOneByOne) {
  const char* const formulas[] = {
      "128 + 127 * Sin (X)", "32767 * Sin (X)", "Cos(X) * Sin(3 * X)", "Exp(X) - Ln(X + 1)",
      "X ^ 3 / 7",           "Tan(X / 2.1)",    "Sqrt(X) + ArcTan(X)", "Round(100 * Sinh(X / 4))",
  };
  const std::vector<double> xs = Positions(4096);
  for (const char* formula : formulas) {
    SCOPED_TRACE(formula);
    const mathfunc::FormulaText text = mathfunc::MakeFormulaText(formula);
    LinkedEvaluator linked;
    std::vector<long double> ys(xs.size());
    mathfunc::ClearFaultFlags();
    ASSERT_EQ(linked.F_von_X_Many(text.data(), xs, ys), xs.size());
    EXPECT_EQ(std::fetestexcept(MATHFUNC_FAULT_FLAGS), 0);
    for (std::size_t k = 0; k < xs.size(); ++k) {
      ASSERT_TRUE(SameBits(ys[k], F_von_X(text.data(), xs[k]))) << "sample " << k;
    }
  }
}

TEST(LinkedEvaluatorTest, AFaultStopsAtItsValueWithItsFlagAlone) {
  struct Row {
    const char* formula;
    std::size_t index;  // of the first value that faults, among the 256 positions
    int flag;
  };
  const Row rows[] = {
      {"Ln(X)", 0, FE_DIVBYZERO},
      {"1 / (Int(X) - 3)", 123, FE_DIVBYZERO},  // the first X at or past 3
      {"Sqrt(2 - X)", 82, FE_INVALID},          // the first X past 2
      {"Exp(3000 * X)", 155, FE_OVERFLOW},      // the first 3000 X past 11356.5
  };
  const std::vector<double> xs = Positions(256);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const mathfunc::FormulaText text = mathfunc::MakeFormulaText(row.formula);
    LinkedEvaluator linked;
    MathFuncEvaluator library;
    for (Evaluator* evaluator :
         {static_cast<Evaluator*>(&linked), static_cast<Evaluator*>(&library)}) {
      std::vector<long double> ys(xs.size());
      std::feraiseexcept(FE_INVALID);  // a flag the caller left: lowered by the first value
      EXPECT_EQ(evaluator->F_von_X_Many(text.data(), xs, ys), row.index);
      EXPECT_EQ(std::fetestexcept(MATHFUNC_FAULT_FLAGS), row.flag);
      EXPECT_TRUE(std::isnan(ys[row.index]));
      std::feclearexcept(MATHFUNC_FAULT_FLAGS);
    }
  }
}

TEST(LinkedEvaluatorTest, RefusedTextAndNoValues) {
  LinkedEvaluator linked;
  const mathfunc::FormulaText refused = mathfunc::MakeFormulaText("Sin(");
  linked.Definiere(refused.data());
  EXPECT_TRUE(linked.Fehler());
  const double xs[] = {0.5, 1.5};
  long double ys[] = {0, 0};
  EXPECT_EQ(linked.F_von_X_Many(refused.data(), xs, ys), 0u);
  EXPECT_EQ(std::fetestexcept(MATHFUNC_FAULT_FLAGS), FE_INVALID);
  EXPECT_TRUE(std::isnan(ys[0]));
  std::feclearexcept(MATHFUNC_FAULT_FLAGS);

  const mathfunc::FormulaText good = mathfunc::MakeFormulaText("X + 1");
  linked.Definiere(good.data());
  EXPECT_FALSE(linked.Fehler());
  EXPECT_EQ(linked.F_von_X_Many(good.data(), {}, {}), 0u);
  EXPECT_EQ(linked.F_von_X(good.data(), 0.5), 1.5L);
}

// Through the pipeline: the fixed text that goes in blocks and the text
// read anew that goes one value at a time stop at the same sample, after
// handing over the same samples.
TEST(LinkedEvaluatorTest, TablesStopAtTheSameSample) {
  struct Run {
    std::size_t taken = 0;
    std::size_t faulted = 0;
  };
  const auto run = [](Evaluator& evaluator, const TextSource& formel) {
    Run result;
    class Discard final : public TableOutput {
      void Create() override {}
      void Write(std::string_view) override {}
      void Close() override {}
    } output;
    const std::unique_ptr<TableFormat> format = MakeAsmFormat();
    try {
      WriteTable(evaluator, formel, TextSource::Fixed(u"t"), {65536, 16, true}, *format, output,
                 [&result](const Sample&, std::size_t) { ++result.taken; });
    } catch (const FloatError& error) {
      result.faulted = error.Sample()->index;
    }
    return result;
  };
  LinkedEvaluator linked;
  MathFuncEvaluator library;
  const std::u16string formula = u"1 / (Int(X) - 3)";
  const Run blocks = run(linked, TextSource::Fixed(formula));
  const Run one_by_one = run(library, [&formula] { return formula; });
  EXPECT_EQ(blocks.faulted, 31292u);  // the first X at or past 3, 2 pi k / 65536
  EXPECT_EQ(blocks.taken, blocks.faulted);
  EXPECT_EQ(one_by_one.faulted, blocks.faulted);
  EXPECT_EQ(one_by_one.taken, blocks.taken);
}

}  // namespace
}  // namespace table
