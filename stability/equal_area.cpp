#include "stability/equal_area.h"

#include <cassert>
#include <cmath>

#include "calc/power_model.h"
#include "stability/calculation_state.h"
#include "stability/crossing.h"
#include "stability/curve_reading.h"
#include "stability/quad.h"

namespace stability {

namespace {

using detail::Crossing;
using detail::CrossingOf;
using detail::Degrees;
using detail::Figure;
using detail::Quad;

bool HasPoint(double amplitude, double level) { return level > 0 && amplitude >= level; }

// u − sin u for 0 <= u < π, with every digit for small u: u³/3! − u⁵/5! + ...
Quad SineTail(Quad u) {
  if (u >= Quad(0.25)) return u - sinq(u);  // cancels 7 bits at most
  const Quad u2 = u * u;
  Quad term = u * u2 / 6;
  Quad sum = term;
  for (int k = 2; k < 40; ++k) {
    term *= -u2 / Quad((2 * k) * (2 * k + 1));
    const Quad next = sum + term;
    if (next == sum) break;
    sum = next;
  }
  return sum;
}

// t − atan t for 0 <= t < 0.25: t³/3 − t⁵/5 + ...
Quad ArctangentTail(Quad t) {
  const Quad t2 = t * t;
  Quad power = t * t2;
  Quad sum = power / 3;
  for (int k = 2; k < 80; ++k) {
    power *= -t2;
    const Quad next = sum + power / Quad(2 * k + 1);
    if (next == sum) break;
    sum = next;
  }
  return sum;
}

// A curve's stable point seen from 90°: φ = 90° − δ0, so that the sums below
// never subtract angles from π, and the pieces that vanish as A approaches
// the level (s, φ, A·(sin φ − φ·cos φ), φ − sin φ) keep their digits.
struct Point {
  Quad sin_delta;  // Pт/A = cos φ
  Quad cos_delta;  // s/A = sin φ
  Quad phi;        // atan2(s, Pт)
  Quad excess;     // s − Pт·φ = A·(sin φ − φ·cos φ) >= 0
  Quad phi_tail;   // φ − sin φ >= 0
};

Point PointOf(double amplitude, double level) {
  const Quad a = amplitude;
  const Quad p = level;
  // a − p is exact unless a exceeds p 2^60-fold; the product cannot overflow.
  const Quad s = sqrtq((a - p) * (a + p));
  const Quad phi = atan2q(s, p);
  const Quad t = s / p;
  // s − Pт·φ = Pт·(t − atan t) cancels 6 bits at most from t = 0.25 on.
  const Quad excess = t < Quad(0.25) ? p * ArctangentTail(t) : s - p * phi;
  return {p / a, s / a, phi, excess, SineTail(phi)};
}

struct Clearing {
  EqualAreaVerdict verdict;
  double delta_rad = 0, delta_deg = 0;
  std::optional<double> area;
};

// Where the root of F(δ) = accelerating − decelerating area lies, for two
// curves with their points and A2 < A3, and for the critical case the root
// and the area there. The sums cancel only where the case itself balances
// (next to a verdict's boundary, or where the fault curve exceeds the level
// and its accelerating area changes sign):
//   F(δ0)   = −(A3 − A1)·cos δ0 − Σ A·(sin φ − φ·cos φ)
//           = −A3·cos δ0 + Pт·φ1 − A3·(sin φ3 − φ3·cos φ3),
//   F(δmax) = Pт·(φ1 + φ3) − A2·(sin φ1 + sin φ3)
//           = (Pт − A2)·(φ1 + φ3) + A2·Σ (φ − sin φ).
// With g = cos δ0 − cos δкр = −F(δ0)/(A3 − A2) and h = cos δкр − cos δmax =
// F(δmax)/(A3 − A2), both >= 0:
//   1 − cos δкр = sin²δ0/(1 + cos δ0) + g,  1 + cos δкр = sin²δmax/(1 + |cos δmax|) + h,
//   sin(δкр − δ0)   = g·(cos δ0·(cos δ0 + cos δкр)/(sin δкр + sin δ0) + sin δ0),
//   sin(δmax − δкр) = h·(|cos δmax|·(|cos δmax| − cos δкр)/(sin δкр + sin δmax) + sin δmax),
// and the area at δкр is accelerating, Pт·(δкр − δ0) − A2·g, or decelerating,
// 2·A3·|cos δmax|·sin²((δmax − δкр)/2) − Pт·(x − sin x) with x = δmax − δкр,
// whichever cancels less.
Clearing ClearingOf(double pre, double during, double post, double level) {
  const Point b = PointOf(pre, level);
  const Point a = PointOf(post, level);
  const Quad a1 = pre;
  const Quad a2 = during;
  const Quad a3 = post;
  const Quad p = level;
  // A3·cos δ0 − Pт·φ1 is also (A3 − A1)·cos δ0 + A1·(sin φ1 − φ1·cos φ1): the
  // second keeps its digits as A1 nears the level, the first as A1 grows
  // beyond A3. Take the one whose terms are smaller.
  const Quad gain = (a3 - a1) * b.cos_delta;
  const Quad near_form = gain + b.excess;
  const Quad far_form = a3 * b.cos_delta - p * b.phi;
  const bool near = (gain < 0 ? -gain : gain) + b.excess <= a3 * b.cos_delta + p * b.phi;
  const Quad braking = (near ? near_form : far_form) + a.excess;
  const Quad swing = b.phi + a.phi;  // δmax − δ0
  const Quad driving = a2 > 0 ? (p - a2) * swing + a2 * (b.phi_tail + a.phi_tail)
                              : p * swing - a2 * (b.cos_delta + a.cos_delta);
  if (braking < 0) return {EqualAreaVerdict::kUnstableAtOnce, 0, 0, std::nullopt};
  if (driving < 0) return {EqualAreaVerdict::kStableAlways, 0, 0, std::nullopt};

  const Quad span = a3 - a2;
  const Quad g = braking / span;
  const Quad h = driving / span;
  const Quad c1 = b.cos_delta, s1 = b.sin_delta;
  const Quad c3 = a.cos_delta, s3 = a.sin_delta;
  const Quad one_minus_cos = s1 * s1 / (1 + c1) + g;
  const Quad one_plus_cos = s3 * s3 / (1 + c3) + h;
  const Quad cos_clear = g <= h ? c1 - g : h - c3;
  const Quad sin_clear = sqrtq(one_minus_cos * one_plus_cos);
  const Quad delta = atan2q(sin_clear, cos_clear);
  const Quad after_pre =
      atan2q(g * (c1 * (c1 + cos_clear) / (sin_clear + s1) + s1), cos_clear * c1 + sin_clear * s1);
  const Quad before_max =
      atan2q(h * (c3 * (c3 - cos_clear) / (sin_clear + s3) + s3), sin_clear * s3 - cos_clear * c3);

  const Quad accelerating = p * after_pre - a2 * g;
  const Quad accelerating_terms = p * after_pre + (a2 < 0 ? -a2 : a2) * g;
  const Quad half = sinq(before_max / 2);
  const Quad lift = 2 * a3 * c3 * half * half;
  const Quad lag = p * SineTail(before_max);
  const Quad decelerating = lift - lag;
  const Quad decelerating_terms = lift + lag;
  const Quad abs_acc = accelerating < 0 ? -accelerating : accelerating;
  const Quad abs_dec = decelerating < 0 ? -decelerating : decelerating;
  const Quad area =
      accelerating_terms * abs_dec <= decelerating_terms * abs_acc ? accelerating : decelerating;
  const Quad pi = atan2q(0, -1);
  return {EqualAreaVerdict::kCritical, static_cast<double>(delta),
          static_cast<double>(delta * 180 / pi), Figure(area)};
}

EqualAreaResult EvaluateEqualArea(double pre, double during, double post, double level) {
  EqualAreaResult r;
  r.pre = pre;
  r.during = during;
  r.post = post;
  r.level = level;
  const bool has_pre = HasPoint(pre, level);
  const bool has_post = HasPoint(post, level);
  if (has_pre) {
    const long double delta0 = CrossingOf(pre, level).delta0;
    r.delta0_rad = static_cast<double>(delta0);
    r.delta0_deg = static_cast<double>(Degrees(delta0));
  }
  if (has_post) {
    const long double delta_max = calc::kPi - CrossingOf(post, level).delta0;
    r.delta_max_rad = static_cast<double>(delta_max);
    r.delta_max_deg = static_cast<double>(Degrees(delta_max));
  }
  if (!has_pre) {
    r.verdict = EqualAreaVerdict::kNoPreFaultPoint;
    return r;
  }
  if (!has_post) {
    r.verdict = EqualAreaVerdict::kNoPostFaultPoint;
    return r;
  }
  if (during >= post) {
    r.verdict = EqualAreaVerdict::kFaultNotBelowPost;
    return r;
  }
  const Clearing c = ClearingOf(pre, during, post, level);
  r.verdict = c.verdict;
  if (c.verdict == EqualAreaVerdict::kCritical) {
    r.delta_clear_rad = c.delta_rad;
    r.delta_clear_deg = c.delta_deg;
    r.accelerating_area = c.area;
    r.decelerating_area = c.area;
  }
  return r;
}

}  // namespace

EqualAreaResult EqualArea(double pre, double during, double post, double level) {
  return detail::WithCalculationState([&] {
    assert(std::isfinite(pre) && std::isfinite(during) && std::isfinite(post) &&
           std::isfinite(level));
    return EvaluateEqualArea(pre, during, post, level);
  });
}

double AcceleratingArea(const EqualAreaResult& r, double delta_rad) {
  return detail::WithCalculationState([&] {
    assert(HasPoint(r.pre, r.level));
    const Crossing before = CrossingOf(r.pre, r.level);
    const long double p = r.level;
    const long double a2 = r.during;
    const long double cos_delta0 = before.s / static_cast<long double>(r.pre);
    return static_cast<double>(p * (delta_rad - before.delta0) +
                               a2 * (cosl(delta_rad) - cos_delta0));
  });
}

double DeceleratingArea(const EqualAreaResult& r, double delta_rad) {
  return detail::WithCalculationState([&] {
    assert(HasPoint(r.post, r.level));
    const Crossing after = CrossingOf(r.post, r.level);
    const long double p = r.level;
    const long double a3 = r.post;
    const long double delta_max = calc::kPi - after.delta0;
    const long double cos_delta_max = -after.s / a3;
    return static_cast<double>(a3 * (cosl(delta_rad) - cos_delta_max) -
                               p * (delta_max - delta_rad));
  });
}

std::string_view VerdictCode(EqualAreaVerdict verdict) {
  switch (verdict) {
    case EqualAreaVerdict::kCritical:
      return "ok";
    case EqualAreaVerdict::kUnstableAtOnce:
      return "unstable";
    case EqualAreaVerdict::kStableAlways:
      return "stable";
    case EqualAreaVerdict::kNoPreFaultPoint:
      return "no_pre_fault_point";
    case EqualAreaVerdict::kNoPostFaultPoint:
      return "no_post_fault_point";
    case EqualAreaVerdict::kFaultNotBelowPost:
      return "fault_not_below_post";
  }
  return "";
}

std::u16string VerdictText(const EqualAreaResult& result,
                           const calc::NumberSeparators& separators) {
  switch (result.verdict) {
    case EqualAreaVerdict::kCritical:
      return u"устойчиво при отключении до предельного угла δкр";
    case EqualAreaVerdict::kUnstableAtOnce:
      return u"неустойчиво даже при мгновенном отключении";
    case EqualAreaVerdict::kStableAlways:
      return u"устойчиво при любом времени отключения";
    case EqualAreaVerdict::kNoPreFaultPoint:
      return u"нет рабочей точки до аварии (" +
             VerdictText(ReadCurve(result.pre, result.level), separators) + u")";
    case EqualAreaVerdict::kNoPostFaultPoint:
      return u"нет рабочей точки после отключения (" +
             VerdictText(ReadCurve(result.post, result.level), separators) + u")";
    case EqualAreaVerdict::kFaultNotBelowPost:
      return u"аварийная характеристика не ниже послеаварийной: правило площадей неприменимо";
  }
  return {};
}

}  // namespace stability
