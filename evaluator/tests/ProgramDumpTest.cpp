// SPDX-License-Identifier: MIT
// What the compiler makes of a formula, read through the program's dump:
// constant parts worked out, constant operands folded into their operation,
// faulting constant parts left to fault at run time.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "Compiler.h"

namespace {

struct DumpCase {
  std::string_view name;
  std::string_view formula;
  std::string_view dump;
};

constexpr DumpCase kCases[] = {
    {"preset", "128 + 127 * Sin (X)", "X sin mulc(127) addc(128)"},
    {"X alone", "X", "X"},
    {"constant arithmetic", "1 + 2 * 3", "7"},
    {"function of a constant", "Sqrt(2.25)", "1.5"},
    {"negative constant", "-2", "-2"},
    {"sign of X", "- -X", "X neg neg"},
    {"constant right", "X - 10", "X subc(10)"},
    {"constant left", "10 - X", "X csub(10)"},
    {"constant left of a sum", "2 + X", "X addc(2)"},
    {"constant left of a product", "2 * X", "X mulc(2)"},
    {"constant over X", "1 / X", "X cdiv(1)"},
    {"constant to the X", "2 ^ X", "X cpow(2)"},
    {"X to a constant", "X ^ 3", "X powc(3)"},
    {"worked-out constant folded in", "(1 + 1) - X * (4 / 2)", "X mulc(2) csub(2)"},
    {"constant left of an expression", "2 * (X + 1)", "X addc(1) mulc(2)"},
    {"no constant operand", "(X + 1) * (X - 1)", "X addc(1) X subc(1) mul"},
    {"function of X", "Sqr(X) / 2", "X sqr divc(2)"},
    {"faulting quotient kept", "1 / 0", "1 divc(0)"},
    {"faulting function kept", "Ln(0)", "0 ln"},
    {"faulting part inside", "X + Sqrt(-1)", "X -1 sqrt add"},
    {"literal beyond range", "X + 1e5000", "X overflow add"},
};

TEST(ProgramDumpTest, TableOfFormulas) {
  for (const DumpCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<mathfunc::Program> program = mathfunc::Compile(c.formula);
    ASSERT_TRUE(program.has_value()) << c.formula;
    EXPECT_EQ(program->Dump(), c.dump) << c.formula;
  }
}

}  // namespace
