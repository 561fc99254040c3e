// The crossing of a curve A·sin δ with a level Pт in x87 extended precision:
// the pieces that the curve's reading and the equal-area criterion share.
//
// Only for work that runs inside detail::WithCalculationState
// (stability/calculation_state.h): the long double arithmetic here rounds to
// 64 bits only there, and every figure made from it must be rounded to
// double there too.
#pragma once

#include <cmath>

#include "calc/power_model.h"

namespace stability::detail {

// The stable crossing of A·sin δ with Pт, for 0 < Pт <= A (A and Pт doubles).
struct Crossing {
  long double s;       // sqrt((A − Pт)(A + Pт)) = A·cos δ0, the slope there
  long double delta0;  // atan2(Pт, s), in (0, π/2]
};

// (A − Pт)(A + Pт) can neither overflow nor underflow in extended for
// doubles: it is 0 or between 2^-2148 and 2^2050. So s has three roundings
// of 2^-64 and atan2l one more, a few thousandths of a double's ulp in all.
inline Crossing CrossingOf(double amplitude, double level) {
  const long double a = amplitude;
  const long double p = level;
  const long double s = sqrtl((a - p) * (a + p));
  return {s, atan2l(p, s)};
}

inline long double Degrees(long double radians) { return radians * 180.0L / calc::kPi; }

}  // namespace stability::detail
