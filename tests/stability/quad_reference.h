// An independent reference in quadruple precision (__float128, 113-bit
// significand, GCC's libquadmath): the textbook forms asin(Pт/A), cos of the
// angles and acos for the clearing angle, none of the forms the program
// uses. Good to about 2^-100 relative wherever the formula does not cancel
// by more than 2^40, which holds for the randomised cases it checks
// (amplitudes from just above the level to 10^300 times it); the cases near
// the verdicts' boundaries are in the mpmath table (stability_reference.h).
#pragma once

#include <optional>

#include "stability/curve_reading.h"
#include "stability/equal_area.h"

// quadmath.h lies in GCC's own include folder, which Clang does not search.
extern "C" {
__float128 asinq(__float128);
__float128 acosq(__float128);
__float128 cosq(__float128);
__float128 sqrtq(__float128);
__float128 atan2q(__float128, __float128);
}

namespace stability_test {

using Quad = __float128;

inline Quad PiQ() { return atan2q(0, -1); }

struct QuadCurve {
  std::optional<Quad> delta0_rad, delta0_deg, delta1_rad, delta1_deg, sync_per_rad, sync_per_deg;
  std::optional<Quad> reserve, margin_percent;
};

// The figures of a curve with a crossing or falling short (0 < A, 0 < Pт).
inline QuadCurve QuadReadCurve(double amplitude, double level) {
  QuadCurve r;
  const Quad a = amplitude, p = level;
  r.reserve = a - p;
  r.margin_percent = (a - p) / p * 100;
  if (amplitude < level) return r;
  const Quad d0 = asinq(p / a), d1 = PiQ() - d0;
  const Quad sync = sqrtq(a * a - p * p);  // the squares are exact in 113 bits
  r.delta0_rad = d0;
  r.delta0_deg = d0 * 180 / PiQ();
  r.delta1_rad = d1;
  r.delta1_deg = d1 * 180 / PiQ();
  r.sync_per_rad = sync;
  r.sync_per_deg = sync * PiQ() / 180;
  return r;
}

struct QuadEqualArea {
  stability::EqualAreaVerdict verdict;
  Quad delta0_rad = 0, delta_max_rad = 0, delta_clear_rad = 0, area = 0;
};

// For two curves with their points and A2 < A3.
inline QuadEqualArea QuadEqualAreaOf(double pre, double during, double post, double level) {
  using stability::EqualAreaVerdict;
  QuadEqualArea r{};
  const Quad a1 = pre, a2 = during, a3 = post, p = level;
  const Quad d0 = asinq(p / a1), dmax = PiQ() - asinq(p / a3);
  r.delta0_rad = d0;
  r.delta_max_rad = dmax;
  const Quad c = (p * (dmax - d0) + a3 * cosq(dmax) - a2 * cosq(d0)) / (a3 - a2);
  if (c > cosq(d0)) {
    r.verdict = EqualAreaVerdict::kUnstableAtOnce;
  } else if (c < cosq(dmax)) {
    r.verdict = EqualAreaVerdict::kStableAlways;
  } else {
    r.verdict = EqualAreaVerdict::kCritical;
    r.delta_clear_rad = acosq(c);
    r.area = p * (r.delta_clear_rad - d0) + a2 * (c - cosq(d0));
  }
  return r;
}

}  // namespace stability_test
