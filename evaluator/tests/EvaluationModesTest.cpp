// SPDX-License-Identifier: MIT
// Definiere and F_von_X compute with 64-bit precision and rounding to nearest
// whatever modes the calling thread has, and give the thread its modes back.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <thread>

#include "MathFunc.h"
#include "mathfunc/FormulaText.h"

namespace {

#if defined(__x86_64__) || defined(__i386__)

std::uint16_t X87ControlWord() {
  std::uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

void SetX87ControlWord(std::uint16_t word) {
  __asm__ volatile("fldcw %0" : : "m"(word));
}

constexpr long double kNotExact = std::numeric_limits<long double>::quiet_NaN();

struct ModesCase {
  std::string_view name;
  std::string_view formula;
  double x;
  long double exact;  // kNotExact: not exact in long double
};

// Each comes out differently in the thread's modes: the first two need more
// than 53 bits, the others round differently upwards.
constexpr ModesCase kCases[] = {
    {"square needs 63 bits", "Sqr(X + 1) - 2^62", 2147483648.0, 4294967297.0L},
    {"sum needs 54 bits", "X + 1", 9007199254740992.0, 9007199254740993.0L},
    {"quotient worked out when defined", "1 / 3", 0.0, kNotExact},
    {"quotient at run time", "X / 3", 1.0, kNotExact},
    {"sine worked out when defined", "Sin(1)", 0.0, kNotExact},
    {"sine at run time", "Sin(X)", 1.0, kNotExact},
    {"power", "X ^ 0.5", 3.0, kNotExact},
};

// A thread set to what Windows threads start with (53-bit precision), and
// to rounding upwards on top, gets the same bits as one in the default modes.
TEST(EvaluationModesTest, ThreadModesDoNotChangeResults) {
  long double in_thread[std::size(kCases)];
  std::uint16_t set_word = 0;
  std::uint16_t word_after = 0;
  int rounding_after = 0;
  std::thread([&] {
    std::fesetround(FE_UPWARD);
    set_word = static_cast<std::uint16_t>((X87ControlWord() & ~0x0300) | 0x0200);
    SetX87ControlWord(set_word);
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      const auto text = mathfunc::MakeFormulaText(kCases[i].formula);
      Definiere(text.data());
      in_thread[i] = F_von_X(text.data(), kCases[i].x);
    }
    word_after = X87ControlWord();
    rounding_after = std::fegetround();
  }).join();

  EXPECT_EQ(word_after, set_word);
  EXPECT_EQ(rounding_after, FE_UPWARD);
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].name);
    const auto text = mathfunc::MakeFormulaText(kCases[i].formula);
    Definiere(text.data());
    EXPECT_EQ(in_thread[i], F_von_X(text.data(), kCases[i].x)) << kCases[i].formula;
    if (!std::isnan(kCases[i].exact)) {
      EXPECT_EQ(in_thread[i], kCases[i].exact);
    }
  }
}

#endif

}  // namespace
