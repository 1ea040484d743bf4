/* SPDX-License-Identifier: MIT */
/* MathFunc: the formula evaluator behind the table request.
 *
 * A formula text is a length-prefixed string passed by address: one length
 * byte (0..255), then that many bytes of Windows-1252 text. Nothing past the
 * length is read. No exception ever leaves these functions. */
#ifndef MATHFUNC_H
#define MATHFUNC_H

#include <fenv.h>

#if defined(_WIN32)
#if defined(MATHFUNC_BUILDING)
#define MATHFUNC_API __declspec(dllexport)
#else
#define MATHFUNC_API __declspec(dllimport)
#endif
#else
#define MATHFUNC_API __attribute__((visibility("default")))
#endif

/* The floating-point flags by which F_von_X reports a fault. */
#define MATHFUNC_FAULT_FLAGS (FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW)

#ifdef __cplusplus
extern "C" {
#endif

/* Takes the formula that the next call of Fehler judges, and compiles it, so
 * that the F_von_X calls that follow find it ready. The language is described
 * in docs/formula.md. */
MATHFUNC_API void Definiere(const unsigned char* formula);

/* Non-zero exactly when the formula last given to Definiere cannot be evaluated. */
MATHFUNC_API unsigned char Fehler(void);

/* F(x) of the formula in long double: each operation gives the long double
 * nearest its exact result, so every machine gets the same bits. On an
 * arithmetic fault the result is NaN and exactly one of the
 * MATHFUNC_FAULT_FLAGS is left raised; on success none is. A text that Fehler
 * would reject gives NaN with FE_INVALID. The compiled form of the last text
 * is kept, keyed by its bytes, so calling again with the same text does not
 * parse it again.
 *
 * Definiere and F_von_X compute with 64-bit precision and rounding to nearest
 * whatever the calling thread has set, and leave the thread's modes as they
 * found them. */
MATHFUNC_API long double F_von_X(const unsigned char* formula, double x);

#ifdef __cplusplus
}
#endif

#endif
