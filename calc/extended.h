// The x87 80-bit extended arithmetic the power-angle figures are defined in.
//
// Every intermediate value of the calculations is a `long double` in the x87
// double-extended format (64-bit significand), rounded to nearest, ties to even.
// `ExtendedScope` puts the floating-point unit into exactly that state for the
// duration of a calculation and then restores the control word and the
// exception flags that the caller had, so a calculation gives the same bits
// whatever other code (a library, a plug-in) did to the control word.
//
// Faults are never trapped: every exception is masked while a calculation
// runs, and the calculations detect division by zero and overflow by testing
// operands and results.
#pragma once

#include <cstdint>
#include <limits>

#if !defined(__x86_64__) && !defined(__i386__)
#error "The power-angle arithmetic needs the x87 floating-point unit."
#endif

namespace calc {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");
static_assert(std::numeric_limits<long double>::max_exponent == 16384);
static_assert(std::numeric_limits<double>::digits == 53 && std::numeric_limits<double>::is_iec559);

// x87 control word used while calculating: all exceptions masked, 64-bit
// precision, rounding to nearest.
inline constexpr std::uint16_t kCalculationControlWord = 0x037F;
// The control word the program's arithmetic is defined under (faults for
// invalid operation, division by zero and overflow). Kept for reference and
// tests; the calculations reproduce its outcomes without traps.
inline constexpr std::uint16_t DefaultFpuControlWord = 0x1332;

inline std::uint16_t X87ControlWord() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

inline void SetX87ControlWord(std::uint16_t cw) {
  asm volatile("fldcw %0" : : "m"(cw) : "memory");
}

inline std::uint16_t X87StatusWord() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=m"(sw));
  return sw;
}

// Sets the x87 exception flags (bits 0-5 of the status word) to `flags`
// exactly, leaving the rest of the floating-point environment alone.
void SetX87ExceptionFlags(std::uint16_t flags);

// RAII: calculation state on entry, the caller's control word and exception
// flags on exit. Work done inside must sit behind a call the compiler cannot
// see through (see `CALC_OPAQUE`), or it may be scheduled outside the scope.
class ExtendedScope {
 public:
  ExtendedScope() : saved_cw_(X87ControlWord()), saved_flags_(X87StatusWord() & 0x3F) {
    SetX87ControlWord(kCalculationControlWord);
  }
  ~ExtendedScope() {
    if (saved_flags_ == 0) {
      asm volatile("fnclex" ::: "memory");
    } else {
      SetX87ExceptionFlags(saved_flags_);
    }
    SetX87ControlWord(saved_cw_);
  }
  ExtendedScope(const ExtendedScope&) = delete;
  ExtendedScope& operator=(const ExtendedScope&) = delete;

 private:
  std::uint16_t saved_cw_;
  std::uint16_t saved_flags_;
};

// Marks a function whose floating-point work must stay inside an
// `ExtendedScope` of its caller: the compiler neither inlines it nor makes
// assumptions about it across the scope's control-word changes.
#define CALC_OPAQUE __attribute__((noipa))

// The x87 FSIN instruction. Sets *out_of_range when the processor reports
// the argument beyond its reduction range (|x| >= 2^63); the result is then
// the unchanged argument.
inline long double X87Sine(long double x, bool* out_of_range) {
  long double r;
  std::uint16_t sw;
  asm volatile("fsin\n\tfnstsw %1" : "=t"(r), "=a"(sw) : "0"(x));
  *out_of_range = (sw & 0x0400) != 0;  // C2
  return r;
}

}  // namespace calc
