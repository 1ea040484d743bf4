// SPDX-License-Identifier: MIT
// The evaluator linked in against the MathFunc library: the same bits for
// every value, the same fault at the same sample, in one call for many values.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstring>
#include <string>
#include <vector>

#include "MathFunc.h"
#include "formats/Formats.h"
#include "table/FloatError.h"
#include "table/LinkedEvaluator.h"
#include "table/MathFuncEvaluator.h"
#include "table/SamplePositions.h"
#include "table/WriteTable.h"

namespace table {
namespace {

using mathfunc::Fault;

std::vector<double> Positions(std::size_t samples) {
  std::vector<double> xs;
  SamplePositions positions(samples);
  for (std::size_t k = 0; k < samples; ++k) xs.push_back(positions.Next());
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
    const mathfunc::Evaluated evaluated = linked.F_von_X_Many(text.data(), xs, ys);
    ASSERT_EQ(evaluated.made, xs.size());
    EXPECT_EQ(evaluated.fault, Fault::kNone);
    for (std::size_t k = 0; k < xs.size(); ++k) {
      ASSERT_TRUE(SameBits(ys[k], F_von_X(text.data(), xs[k]))) << "sample " << k;
    }
  }
}

// The library tells its fault by a flag, which its adapter reads; the
// evaluator linked in gives it back as a value.
TEST(LinkedEvaluatorTest, AFaultStopsAtItsValueInBoth) {
  struct Row {
    const char* formula;
    std::size_t index;  // of the first value that faults, among the 256 positions
    Fault fault;
  };
  const Row rows[] = {
      {"Ln(X)", 0, Fault::kDivByZero},
      {"1 / (Int(X) - 3)", 123, Fault::kDivByZero},  // the first X at or past 3
      {"Sqrt(2 - X)", 82, Fault::kInvalid},          // the first X past 2
      {"Exp(3000 * X)", 155, Fault::kOverflow},      // the first 3000 X past 11356.5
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
      // A flag the caller left is no fault of any value.
      std::feraiseexcept(FE_INVALID);
      const mathfunc::Evaluated evaluated = evaluator->F_von_X_Many(text.data(), xs, ys);
      EXPECT_EQ(evaluated.made, row.index);
      EXPECT_EQ(evaluated.fault, row.fault);
      std::feclearexcept(FE_ALL_EXCEPT);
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
  const mathfunc::Evaluated evaluated = linked.F_von_X_Many(refused.data(), xs, ys);
  EXPECT_EQ(evaluated.made, 0u);
  EXPECT_EQ(evaluated.fault, Fault::kInvalid);

  const mathfunc::FormulaText good = mathfunc::MakeFormulaText("X + 1");
  linked.Definiere(good.data());
  EXPECT_FALSE(linked.Fehler());
  EXPECT_EQ(linked.F_von_X_Many(good.data(), {}, {}).made, 0u);
  EXPECT_EQ(linked.F_von_X_Many(good.data(), {}, {}).fault, Fault::kNone);
  EXPECT_EQ(linked.F_von_X_Many(good.data(), xs, ys).made, 2u);
  EXPECT_EQ(ys[0], 1.5L);
  EXPECT_EQ(ys[1], 2.5L);
}

// Through the pipeline: the fixed text that goes in blocks and the text
// read anew that goes one value at a time stop at the same sample, after
// handing over the same samples.
TEST(LinkedEvaluatorTest, TablesStopAtTheSameSample) {
  struct Run {
    std::size_t taken = 0;
    std::size_t faulted = 0;
  };
  const auto run = [](Evaluator& evaluator, const TextSource& formula) {
    Run result;
    class Discard final : public TableOutput {
      void Create() override {}
      void Write(std::string_view) override {}
      void Close() override {}
    } output;
    const std::unique_ptr<formats::TableFormat> format = formats::MakeAsmFormat();
    try {
      WriteTable(evaluator, formula, TextSource::Fixed(u"t"), {65536, 16, true}, *format, output,
                 [&result](const formats::Sample&, std::size_t) { ++result.taken; });
    } catch (const FloatError& error) {
      result.faulted = error.Sample()->index;
    }
    return result;
  };
  LinkedEvaluator linked;
  MathFuncEvaluator library;
  const std::u16string text = u"1 / (Int(X) - 3)";
  const Run blocks = run(linked, TextSource::Fixed(text));
  const Run one_by_one = run(library, [&text] { return text; });
  EXPECT_EQ(blocks.faulted, 31292u);  // the first X at or past 3, 2 pi k / 65536
  EXPECT_EQ(blocks.taken, blocks.faulted);
  EXPECT_EQ(one_by_one.faulted, blocks.faulted);
  EXPECT_EQ(one_by_one.taken, blocks.taken);
}

}  // namespace
}  // namespace table
