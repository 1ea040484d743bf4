// SPDX-License-Identifier: MIT
#pragma once
// The floating-point modes the evaluator computes in, whatever the calling
// thread has set: x87 precision control at 64 bits (threads on Windows start
// at 53) and rounding to nearest, for the long double arithmetic; and SSE
// rounding to nearest, which the binary128 software arithmetic reads. The
// caller's modes come back when the guard ends. MPFR, the functions' top
// rung, computes in integers and takes long doubles apart bit by bit, so
// these modes cannot change its results (where it did use long double
// arithmetic, these are the modes it would need). The registers are written
// only when they differ, which is almost never, so the guard costs two reads.

#include <cstdint>

namespace mathfunc {

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)

class EvaluationModes {
 public:
  EvaluationModes() {
    __asm__ volatile("fnstcw %0" : "=m"(caller_x87_) : : "memory");
    if ((caller_x87_ & kX87Modes) != kX87Wanted) {
      SetX87(static_cast<std::uint16_t>((caller_x87_ & ~kX87Modes) | kX87Wanted));
    }
#if defined(__SSE2__)
    std::uint32_t mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
    caller_sse_rounding_ = mxcsr & kSseRounding;
    if (caller_sse_rounding_ != 0) SetMxcsr(mxcsr & ~kSseRounding);
#endif
  }

  ~EvaluationModes() {
    if ((caller_x87_ & kX87Modes) != kX87Wanted) SetX87(caller_x87_);
#if defined(__SSE2__)
    if (caller_sse_rounding_ != 0) {
      // Only the rounding bits go back: the status flags are the C
      // functions' to set (src/MathFunc.cpp), not the guard's.
      std::uint32_t mxcsr;
      __asm__ volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
      SetMxcsr((mxcsr & ~kSseRounding) | caller_sse_rounding_);
    }
#endif
  }

  EvaluationModes(const EvaluationModes&) = delete;
  EvaluationModes& operator=(const EvaluationModes&) = delete;

 private:
  // Precision control (bits 8-9, 11 = 64 bits) and rounding control (bits
  // 10-11, 00 = to nearest) of the x87 control word.
  static constexpr std::uint16_t kX87Modes = 0x0F00;
  static constexpr std::uint16_t kX87Wanted = 0x0300;
  // Rounding control of MXCSR (bits 13-14, 00 = to nearest).
  static constexpr std::uint32_t kSseRounding = 0x6000;

  static void SetX87(std::uint16_t word) {
    __asm__ volatile("fldcw %0" : : "m"(word) : "memory");
  }
  static void SetMxcsr(std::uint32_t word) {
    __asm__ volatile("ldmxcsr %0" : : "m"(word) : "memory");
  }

  std::uint16_t caller_x87_;
  std::uint32_t caller_sse_rounding_ = 0;
};

#else

// Other processors have no x87 unit; the evaluator is built for x86.
class EvaluationModes {};

#endif

}  // namespace mathfunc
