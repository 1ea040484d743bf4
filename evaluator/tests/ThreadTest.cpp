// SPDX-License-Identifier: MIT
// The library keeps an evaluator per thread, made at a thread's first call
// and deleted when it ends: threads see only their own formula, and one that
// has ended leaves nothing behind that a later call trips over (with MinGW,
// an evaluator held in a thread_local was destroyed from memory already
// freed, which damaged the heap for the calls after it).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "MathFunc.h"
#include "mathfunc/FormulaText.h"

namespace {

TEST(ThreadTest, EachThreadHasItsOwnFormulaAndLeavesNothingBehind) {
  const auto text = mathfunc::MakeFormulaText("X + 1");
  Definiere(text.data());
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    long double in_thread = 0.0L;
    unsigned char judged_before = 0;
    std::thread([&] {
      judged_before = Fehler();  // nothing defined in this thread yet
      const auto own = mathfunc::MakeFormulaText("X * " + std::to_string(round + 2));
      Definiere(own.data());
      in_thread = F_von_X(own.data(), 3.0);
    }).join();
    EXPECT_NE(judged_before, 0);
    EXPECT_EQ(in_thread, 3.0L * (round + 2));
    // This thread's formula is still the one it defined, and the heap serves
    // a text of another length.
    EXPECT_EQ(Fehler(), 0);
    EXPECT_EQ(F_von_X(text.data(), 2.0), 3.0L);
    const auto longer = mathfunc::MakeFormulaText(std::string(200, ' ') + "X");
    EXPECT_EQ(F_von_X(longer.data(), 5.0), 5.0L);
  }
}

}  // namespace
