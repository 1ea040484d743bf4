// SPDX-License-Identifier: MIT
// The C boundary: nothing thrown inside gets past these three functions, and
// here alone the evaluator's faults become the floating-point flags by which
// F_von_X reports them.
#include "MathFunc.h"

#include <cfenv>
#include <limits>
#include <memory>
#include <new>

#ifdef _WIN32
#include <windows.h>
#endif

#include "MathFuncFlags.h"
#include "mathfunc/FormulaEvaluator.h"

namespace {

using mathfunc::Fault;
using mathfunc::FormulaEvaluator;

// The program runs on one thread; an evaluator per thread all the same, so
// that no caller can see another's half-built cache.
#ifdef _WIN32
// MinGW's thread_local frees a thread's storage before it runs the
// destructors of the objects in it, so an evaluator held there would be
// destroyed from freed memory when its thread ends, freeing whatever the heap
// had meanwhile written there. Each thread's evaluator is held in a slot of
// Windows' own instead and deleted by DllMain when the thread ends.
DWORD evaluator_slot = TLS_OUT_OF_INDEXES;

FormulaEvaluator* ThreadEvaluatorIfMade() {
  return static_cast<FormulaEvaluator*>(::TlsGetValue(evaluator_slot));
}

// Throws std::bad_alloc when it cannot be made.
FormulaEvaluator& ThreadEvaluator() {
  if (FormulaEvaluator* made = ThreadEvaluatorIfMade()) return *made;
  auto evaluator = std::make_unique<FormulaEvaluator>();
  if (!::TlsSetValue(evaluator_slot, evaluator.get())) throw std::bad_alloc();
  return *evaluator.release();
}

void DeleteThreadEvaluator() {
  delete ThreadEvaluatorIfMade();
  ::TlsSetValue(evaluator_slot, nullptr);
}
#else
thread_local FormulaEvaluator evaluator;

FormulaEvaluator* ThreadEvaluatorIfMade() {
  return &evaluator;
}

FormulaEvaluator& ThreadEvaluator() {
  return evaluator;
}
#endif

int FlagOf(Fault fault) {
  switch (fault) {
    case Fault::kNone:
      return 0;
    case Fault::kDivByZero:
      return FE_DIVBYZERO;
    case Fault::kInvalid:
      return FE_INVALID;
    case Fault::kOverflow:
      return FE_OVERFLOW;
  }
  return FE_INVALID;  // not reached: every fault returns above
}

// A fault as F_von_X reports it: the fault flags lowered, the one of `fault`
// raised, NaN given back. The arithmetic may have raised flags of its own on
// the way (spuriously, or for an intermediate judged otherwise); the caller
// sees exactly this one.
long double Fail(Fault fault) {
  std::feclearexcept(MATHFUNC_FAULT_FLAGS);
  std::feraiseexcept(FlagOf(fault));
  return std::numeric_limits<long double>::quiet_NaN();
}

}  // namespace

extern "C" {

MATHFUNC_API void Definiere(const unsigned char* formula) {
  try {
    ThreadEvaluator().Definiere(formula);
  } catch (...) {
    // An evaluator that cannot be made judges nothing: Fehler stays true.
  }
  // Whatever working out the constant parts raised is no concern of the caller's.
  mathfunc::ClearFaultFlags();
}

MATHFUNC_API unsigned char Fehler(void) {
  const FormulaEvaluator* made = ThreadEvaluatorIfMade();
  return made == nullptr || made->Fehler() ? 1 : 0;
}

MATHFUNC_API long double F_von_X(const unsigned char* formula, double x) {
  try {
    long double y = 0.0L;
    const mathfunc::Evaluated evaluated = ThreadEvaluator().F_von_X_Many(formula, {&x, 1}, {&y, 1});
    if (evaluated.fault != Fault::kNone) return Fail(evaluated.fault);
    // Only a fault raises a flag that stays: a value judged sound leaves none.
    mathfunc::ClearFaultFlags();
    return y;
  } catch (...) {
    return Fail(Fault::kInvalid);
  }
}

#ifdef _WIN32
// The slot for the threads' evaluators while the library is loaded, and each
// thread's evaluator deleted as the thread ends.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      evaluator_slot = ::TlsAlloc();
      return evaluator_slot != TLS_OUT_OF_INDEXES;
    case DLL_THREAD_DETACH:
      DeleteThreadEvaluator();
      break;
    case DLL_PROCESS_DETACH:
      DeleteThreadEvaluator();
      ::TlsFree(evaluator_slot);
      break;
    default:
      break;
  }
  return TRUE;
}
#endif

}  // extern "C"
