// The floating-point state the analysis computes in: the x87 unit as
// calc::WithExtendedPrecision sets it (64-bit precision, rounding to
// nearest, exceptions masked), and the SSE unit's control register MXCSR in
// its default state (rounding to nearest, every exception masked, no
// flush-to-zero, subnormals read as they are).
//
// MXCSR matters twice: the quadruple-precision arithmetic (stability/quad.h)
// is libgcc's soft-float, which rounds as MXCSR says and records its
// exceptions there, and the comparisons of doubles (a level > 0) run on the
// SSE unit, where another program part's "denormals are zero" (code built
// with -ffast-math sets it at start-up) would read a subnormal level as 0.
// Both units get the caller's state back afterwards, flags included.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "calc/extended.h"

namespace stability::detail {

inline constexpr std::uint32_t kDefaultMxcsr = 0x1F80;

class SseScope {
 public:
  SseScope() {
    asm volatile("stmxcsr %0" : "=m"(saved_));
    const std::uint32_t calculation = kDefaultMxcsr;
    asm volatile("ldmxcsr %0" : : "m"(calculation) : "memory");
  }
  ~SseScope() { asm volatile("ldmxcsr %0" : : "m"(saved_) : "memory"); }
  SseScope(const SseScope&) = delete;
  SseScope& operator=(const SseScope&) = delete;

 private:
  std::uint32_t saved_;
};

// Runs `work()` in the calculation state of both units and returns its
// result. As in calc::WithExtendedPrecision, `work` is called through a
// pointer the compiler cannot see through, so none of its arithmetic moves
// outside the state changes: everything rounded (a store into a double
// included) must happen inside `work`.
template <typename Work>
std::invoke_result_t<Work&> WithCalculationState(Work&& work) {
  using Result = std::invoke_result_t<Work&>;
  using WorkType = std::remove_reference_t<Work>;
  return calc::WithExtendedPrecision([&work]() -> Result {
    Result (*call)(void*) = [](void* w) -> Result { return (*static_cast<WorkType*>(w))(); };
    asm("" : "+r"(call));  // from here on the compiler does not know the target
    SseScope scope;
    return call(const_cast<void*>(static_cast<const volatile void*>(&work)));
  });
}

// `v` (long double or quadruple) rounded to double, or nothing when it lies
// beyond the double range. Inside the work only, as every rounding.
template <typename Real>
std::optional<double> Figure(Real v) {
  const double d = static_cast<double>(v);
  if (std::isinf(d)) return std::nullopt;
  return d;
}

}  // namespace stability::detail
