#include "table/FloatError.h"

namespace table {
namespace {

const char* MessageOf(FloatError::Kind kind) {
  switch (kind) {
    case FloatError::Kind::DivideByZero:
      return "Fließkommadivision durch Null";
    case FloatError::Kind::Invalid:
      return "Fehler bei Fließkommaoperation";
    case FloatError::Kind::Overflow:
      break;
  }
  return "Überlauf bei Fließkommaoperation";
}

}  // namespace

FloatError::FloatError(Kind kind) : std::runtime_error(MessageOf(kind)), kind_(kind) {}

}  // namespace table
