// SPDX-License-Identifier: MIT
#pragma once
// The names of the functions of the formula language, in lower case.

#include <string_view>

#include "Program.h"

namespace mathfunc {

struct FunctionName {
  std::string_view name;
  Unary op;
};

constexpr FunctionName kFunctionNames[] = {
    {"sin", Unary::kSin},       {"cos", Unary::kCos},       {"tan", Unary::kTan},
    {"arcsin", Unary::kArcSin}, {"arccos", Unary::kArcCos}, {"arctan", Unary::kArcTan},
    {"sinh", Unary::kSinh},     {"cosh", Unary::kCosh},     {"tanh", Unary::kTanh},
    {"sqrt", Unary::kSqrt},     {"sqr", Unary::kSqr},       {"exp", Unary::kExp},
    {"ln", Unary::kLn},         {"log", Unary::kLog},       {"abs", Unary::kAbs},
    {"sgn", Unary::kSgn},       {"int", Unary::kInt},       {"frac", Unary::kFrac},
    {"round", Unary::kRound},   {"floor", Unary::kFloor},   {"ceil", Unary::kCeil},
};

}  // namespace mathfunc
