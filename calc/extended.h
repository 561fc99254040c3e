// The x87 80-bit extended arithmetic the power-angle figures are defined in.
//
// Every intermediate value of the calculations is a `long double` in the x87
// double-extended format (64-bit significand), rounded to nearest, ties to
// even. The unit's control word decides that precision and rounding, and
// other code in the process (a library, a plug-in) may leave another one in
// force. So every calculation runs through WithExtendedPrecision, which puts
// the unit into the calculation state for exactly the duration of the work
// and then restores the caller's control word and exception flags: the same
// bits come out whatever the caller's state, and the caller sees no change.
//
// Faults are never trapped: every exception is masked while a calculation
// runs, and the calculations detect division by zero and overflow by testing
// operands and results.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

// x86-64 only (cmake/PowerAngleToolchain.cmake says why); this also stops
// a 32-bit build (-m32) on an x86-64 host.
#if !defined(__x86_64__)
#error "power-angle builds for x86-64 only: the x87 arithmetic and the chart's SSE2."
#endif
// The barrier below rests on GNU C inline assembly and on the compiler
// treating a call through an unknown pointer as opaque, which GCC and Clang
// both guarantee. Another compiler might move floating-point work across the
// control-word changes and give other bits without any warning.
#if !defined(__GNUC__)
#error "The power-angle arithmetic needs GCC or Clang (GNU C inline assembly)."
#endif

namespace calc {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");
static_assert(std::numeric_limits<long double>::max_exponent == 16384);
static_assert(std::numeric_limits<double>::digits == 53 && std::numeric_limits<double>::is_iec559);

// x87 control word used while calculating: all exceptions masked, 64-bit
// precision, rounding to nearest.
inline constexpr std::uint16_t kCalculationControlWord = 0x037F;

inline std::uint16_t X87ControlWord() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

inline void SetX87ControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw) : "memory"); }

inline std::uint16_t X87StatusWord() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=m"(sw));
  return sw;
}

// Sets the x87 exception flags (bits 0-5 of the status word) to `flags`
// exactly, leaving the rest of the floating-point environment alone.
void SetX87ExceptionFlags(std::uint16_t flags);

namespace detail {

// RAII: calculation state on entry, the caller's control word and exception
// flags on exit. Only WithExtendedPrecision uses it: work written inline
// between its constructor and destructor could be scheduled outside them.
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

}  // namespace detail

// Runs `work()` in the calculation state and returns its result, restoring
// the caller's control word and exception flags afterwards (also when `work`
// throws).
//
//   const double p = WithExtendedPrecision([&] { return static_cast<double>(a * b); });
//
// The compiler keeps floating-point arithmetic in registers and may move it
// freely across the control-word changes, which it sees only as opaque
// assembly. So `work` is called through a function pointer whose value the
// compiler cannot know: it can neither inline the work nor move any of it out
// of the call, under any optimisation level or link-time optimisation.
// Everything that must be rounded in the calculation state (a store into a
// double included) must therefore happen inside `work`, which should return
// finished values.
template <typename Work>
std::invoke_result_t<Work&> WithExtendedPrecision(Work&& work) {
  using Result = std::invoke_result_t<Work&>;
  using WorkType = std::remove_reference_t<Work>;
  Result (*call)(void*) = [](void* w) -> Result { return (*static_cast<WorkType*>(w))(); };
  asm("" : "+r"(call));  // from here on the compiler does not know the target
  detail::ExtendedScope scope;
  return call(const_cast<void*>(static_cast<const volatile void*>(&work)));
}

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
