// SPDX-License-Identifier: MIT
#include "table/FloatError.h"

namespace table {
namespace {

// kOverflow leaves the switch by its break, so the last return also answers for a value outside
// the enum and every path yields a text.
const char* MessageOf(FloatFault fault) {
  switch (fault) {
    case FloatFault::kDivideByZero:
      return "Fließkommadivision durch Null";
    case FloatFault::kInvalid:
      return "Fehler bei Fließkommaoperation";
    case FloatFault::kOverflow:
      break;
  }
  return "Überlauf bei Fließkommaoperation";
}

}  // namespace

FloatError::FloatError(FloatFault fault) : std::runtime_error(MessageOf(fault)), fault_(fault) {}

}  // namespace table
