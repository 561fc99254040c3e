// The equal-area criterion of transient stability for three curves: the
// machine runs at the level Pт on the pre-fault curve A1·sin δ, a fault
// drops it to A2·sin δ (A2 = 0 for a fault that passes no power, the classic
// case), and clearing the fault leaves it on A3·sin δ. The rotor accelerates
// from δ0 while the fault lasts and must be braked before δmax; the critical
// clearing angle δкр is where the two areas balance:
//
//   δ0   = atan2(Pт, sqrt((A1 − Pт)(A1 + Pт)))            (pre-fault curve)
//   δmax = π − atan2(Pт, sqrt((A3 − Pт)(A3 + Pт)))        (post-fault curve)
//   cos δкр = (Pт·(δmax − δ0) + A3·cos δmax − A2·cos δ0) / (A3 − A2)
//   accelerating area, δ0 to δ:   Pт·(δ − δ0) + A2·(cos δ − cos δ0)
//   decelerating area, δ to δmax: A3·(cos δ − cos δmax) − Pт·(δmax − δ)
//
//   EqualArea(225, 0, 225, 160): kCritical, δ0 = 45.3254°, δmax = 134.6746°,
//     δкр = 66.0553°, both areas 57.89.
//   EqualArea(225, 90, 180, 160): kCritical, δmax = 117.2660°, δкр = 52.2038°.
//
// With A3 > A2 the difference F(δ) = accelerating − decelerating area is
// increasing in δ, so δкр exists in [δ0, δmax] exactly when F(δ0) <= 0 <=
// F(δmax). F(δ0) > 0 (the decelerating area from δ0 to δmax is negative):
// unstable even when the fault is cleared at once. F(δmax) < 0 (the rotor
// never gathers more accelerating area than the braking can take): stable
// whatever the clearing time. The critical clearing time would need the
// machine's inertia constant and the system frequency, which the program
// does not have.
//
// Every figure is rounded to double once and lies within 1 ulp of the exact
// value of its formula on the given doubles: within 0.504 ulp over the
// reference tables (tests/stability), which hold the doubles next to every
// verdict's boundary. δ0 and δmax are computed as ReadCurve's δ0, in x87
// extended precision. The rest needs more: next to a verdict's boundary the
// balance of the areas is a small difference of terms of the size of the
// amplitudes, and δкр and the areas are as accurate as that difference. So
// the verdict, δкр and the areas are computed in quadruple precision
// (stability/quad.h), from forms that cancel only where the case itself
// balances: the angles are measured from 90° (φ = 90° − δ0 = atan2(s, Pт)),
// so nothing is subtracted from π, and what vanishes as an amplitude
// approaches the level (A·(sin φ − φ·cos φ), φ − sin φ) is summed as a
// series. Only inputs within about 2^-58 (relative) of a boundary could
// lose digits, and a verdict could fall on the wrong side of a boundary
// closer than about 2^-110.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/number_separators.h"

namespace stability {

enum class EqualAreaVerdict {
  kCritical,           // δкр exists in [δ0, δmax]
  kUnstableAtOnce,     // unstable even when cleared at once
  kStableAlways,       // stable whatever the clearing time
  kNoPreFaultPoint,    // no operating point before the fault (A1 < Pт, or Pт <= 0)
  kNoPostFaultPoint,   // no operating point after clearing (A3 < Pт)
  kFaultNotBelowPost,  // A2 >= A3
};

// The verdicts are decided in this order: kNoPreFaultPoint,
// kNoPostFaultPoint, kFaultNotBelowPost, then where δкр lies. A curve that
// only touches the level (A = Pт) has its point at 90°.
//
// delta0_* is present whenever the pre-fault curve has its point, and
// delta_max_* whenever the post-fault one has, whatever the verdict;
// delta_clear_* and the areas only for kCritical. The two areas at δкр are
// equal by definition, and both fields hold the same value, computed by
// whichever of the two formulas cancels less. An area would be std::nullopt
// if it lay beyond the double range (none of the tested amplitudes, up to
// the largest double, gives one).
struct EqualAreaResult {
  double pre = 0, during = 0, post = 0, level = 0;  // A1, A2, A3, Pт as given
  EqualAreaVerdict verdict = EqualAreaVerdict::kNoPreFaultPoint;
  std::optional<double> delta0_rad, delta0_deg;                // on the pre-fault curve
  std::optional<double> delta_max_rad, delta_max_deg;          // on the post-fault curve
  std::optional<double> delta_clear_rad, delta_clear_deg;      // only for kCritical
  std::optional<double> accelerating_area, decelerating_area;  // at δкр, only for kCritical
};

// Precondition: the four values finite. Leaves the caller's x87 control word
// and exception flags as they were.
EqualAreaResult EqualArea(double pre, double during, double post, double level);

// Areas as functions of the clearing angle δ (radians), for drawing the
// shaded regions, each rounded once (±infinity beyond the double range):
// accelerating from δ0 to δ: Pт·(δ − δ0) + A2·(cos δ − cos δ0);
// decelerating from δ to δmax: A3·(cos δ − cos δmax) − Pт·(δmax − δ).
// δ0 and δmax are taken in extended precision from r's amplitudes and level,
// not from its rounded angles. Computed in extended precision as written,
// they are within about 2^-60·(Pт·π + |A2| + A3) of the exact value, which
// is plenty for a picture but not 1 ulp of an area near 0. At δкр both give
// the result's area to within that and δкр's rounding.
double AcceleratingArea(const EqualAreaResult& r, double delta_rad);  // precondition: δ0 present
double DeceleratingArea(const EqualAreaResult& r, double delta_rad);  // precondition: δmax present

// "ok", "unstable", "stable", "no_pre_fault_point", "no_post_fault_point",
// "fault_not_below_post".
std::string_view VerdictCode(EqualAreaVerdict verdict);

// The verdict in Russian words; a missing point says why, in the words of
// the curve's own verdict (VerdictText of ReadCurve):
//   kCritical          "устойчиво при отключении до предельного угла δкр"
//   kUnstableAtOnce    "неустойчиво даже при мгновенном отключении"
//   kStableAlways      "устойчиво при любом времени отключения"
//   kNoPreFaultPoint   "нет рабочей точки до аварии (нет пересечения: до уровня не хватает 10)"
//   kNoPostFaultPoint  "нет рабочей точки после отключения (Pmax ≤ 0: ...)"
//   kFaultNotBelowPost "аварийная характеристика не ниже послеаварийной: правило площадей
//                       неприменимо"
std::u16string VerdictText(const EqualAreaResult& result, const calc::NumberSeparators& separators);

}  // namespace stability
