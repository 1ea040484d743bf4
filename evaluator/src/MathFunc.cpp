// Placeholder until the evaluator lands: every formula is rejected.
#include "MathFunc.h"

extern "C" {
MATHFUNC_API void Definiere(const unsigned char*) {}
MATHFUNC_API unsigned char Fehler(void) { return 1; }
MATHFUNC_API long double F_von_X(const unsigned char*, double) { return 0.0L; }
}
