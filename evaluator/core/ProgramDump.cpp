// SPDX-License-Identifier: MIT
// Program::Dump, for tests and debugging: "128 + 127 * Sin (X)" gives
// "X sin mulc(127) addc(128)". A constant folded into a binary operation is
// written after its name when it is the right operand ("subc(1)": top - 1)
// and before it when it is the left one ("csub(1)": 1 - top).
#include <sstream>
#include <string_view>

#include "FunctionNames.h"
#include "Program.h"

namespace mathfunc {
namespace {

std::string_view NameOf(Unary op) {
  if (op == Unary::kNeg) return "neg";
  for (const FunctionName& f : kFunctionNames) {
    if (f.op == op) return f.name;
  }
  return "?";
}

std::string_view NameOf(Binary op) {
  switch (op) {
    case Binary::kAdd:
      return "add";
    case Binary::kSub:
      return "sub";
    case Binary::kMul:
      return "mul";
    case Binary::kDiv:
      return "div";
    case Binary::kPow:
      return "pow";
  }
  return "?";
}

}  // namespace

std::string Program::Dump() const {
  std::ostringstream out;
  out.precision(21);  // enough to tell any two long doubles apart
  const char* separator = "";
  for (const Instr& in : code_) {
    out << separator;
    separator = " ";
    switch (in.step) {
      case Step::kConstant:
        out << in.value;
        break;
      case Step::kX:
        out << 'X';
        break;
      case Step::kOverflowLiteral:
        out << "overflow";
        break;
      case Step::kUnary:
        out << NameOf(in.unary);
        break;
      case Step::kBinary:
        out << NameOf(in.binary);
        break;
      case Step::kBinaryConstantRight:
        out << NameOf(in.binary) << "c(" << in.value << ')';
        break;
      case Step::kBinaryConstantLeft:
        out << 'c' << NameOf(in.binary) << '(' << in.value << ')';
        break;
    }
  }
  return out.str();
}

}  // namespace mathfunc
