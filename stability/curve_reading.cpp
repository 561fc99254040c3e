/*
 * Reads one curve against a level and turns the outcome into figures, a short code or a Russian
 * sentence. ReadCurve enters the calculation state and hands over to ReadCurveExtended, which
 * rules out the cases without figures first, then fills the fields and picks the verdict. The two
 * text functions work from the finished verdict alone or from the whole reading, and can be called
 * at any time afterwards. SlopeAt is independent of a reading and enters the calculation state
 * itself.
 */
#include "stability/curve_reading.h"

#include <cassert>
#include <cmath>

#include "calc/number_formatter.h"
#include "calc/power_model.h"
#include "stability/calculation_state.h"
#include "stability/crossing.h"

namespace stability {

namespace {

using detail::Crossing;
using detail::CrossingOf;
using detail::Degrees;
using detail::Figure;

// The verdict compares the exact margin with a norm M: (A − Pт)/Pт · 100 >= M
// is 100·A >= (100 + M)·Pт for Pт > 0, and both products are exact in
// extended when 100 + M is a whole number of at most 11 significant bits
// (53 + 11 = 64).
constexpr bool ExactFactor(double n) {
  // The positive test comes first and also rejects NaN; a fraction such as 112.5 fails the round
  // trip through the integer.
  if (!(n > 0) || n != static_cast<double>(static_cast<long long>(n))) return false;
  auto v = static_cast<unsigned long long>(n);
  while (v % 2 == 0) v /= 2;
  // With the factors of two gone, the odd part must fit in 11 bits: 120 leaves 15 and 108 leaves
  // 27.
  return v < 2048;
}
static_assert(ExactFactor(100) && ExactFactor(100 + kNormalMarginPercent) &&
              ExactFactor(100 + kPostDisturbanceMarginPercent));

// Needs p > 0, or multiplying through by it would turn the inequality round. For 225 against 160
// and a norm of 20 it compares 22500 with 19200.
bool MarginAtLeast(long double a, long double p, double norm_percent) {
  return 100.0L * a >= (100.0L + static_cast<long double>(norm_percent)) * p;
}

CurveReading ReadCurveExtended(double amplitude, double level) {
  CurveReading r;
  r.amplitude = amplitude;
  r.level = level;
  // The level is tested before the amplitude, so this verdict wins when both are non-positive.
  // Everything below may divide by the level.
  if (!(level > 0)) {
    r.verdict = CurveVerdict::kLevelNotPositive;
    return r;
  }
  if (!(amplitude > 0)) {
    r.verdict = CurveVerdict::kNegative;
    return r;
  }
  const long double a = amplitude;
  const long double p = level;
  // Filled before the crossing test because kNoCrossing reports them too: 150 against 160 gives
  // −10 and −6.25 %.
  r.reserve = Figure(a - p);
  r.margin_percent = Figure((a - p) / p * 100.0L);
  // Returning here keeps a negative product out of the square root in CrossingOf.
  if (amplitude < level) {
    r.verdict = CurveVerdict::kNoCrossing;
    return r;
  }
  const Crossing c = CrossingOf(amplitude, level);
  // Taken from the unrounded δ0, so that δ″ is rounded to double only once.
  const long double delta1 = calc::kPi - c.delta0;
  r.delta0_rad = static_cast<double>(c.delta0);
  r.delta0_deg = static_cast<double>(Degrees(c.delta0));
  r.delta1_rad = static_cast<double>(delta1);
  r.delta1_deg = static_cast<double>(Degrees(delta1));
  r.sync_per_rad = static_cast<double>(c.s);
  r.sync_per_deg = static_cast<double>(c.s * calc::kPi / 180.0L);
  // Equality must be caught first, since a zero margin would otherwise end as kBelowEmergencyNorm.
  // The norms then go from high to low: 176 against 160 is 10 %, which fails 20 and passes 8.
  if (amplitude == level) {
    r.verdict = CurveVerdict::kTouch;
  } else if (MarginAtLeast(a, p, kNormalMarginPercent)) {
    r.verdict = CurveVerdict::kOk;
  } else if (MarginAtLeast(a, p, kPostDisturbanceMarginPercent)) {
    r.verdict = CurveVerdict::kBelowNorm;
  } else {
    r.verdict = CurveVerdict::kBelowEmergencyNorm;
  }
  return r;
}

}  // namespace

CurveReading ReadCurve(double amplitude, double level) {
  // The checks of the preconditions too run in the calculation state: a
  // caller's unmasked denormal exception would trap on a comparison.
  return detail::WithCalculationState([&] {
    assert(std::isfinite(amplitude) && std::isfinite(level));
    return ReadCurveExtended(amplitude, level);
  });
}

std::string_view VerdictCode(CurveVerdict verdict) {
  switch (verdict) {
    case CurveVerdict::kOk:
      return "ok";
    case CurveVerdict::kBelowNorm:
      return "below_norm";
    case CurveVerdict::kBelowEmergencyNorm:
      return "below_emergency_norm";
    case CurveVerdict::kTouch:
      return "touch";
    case CurveVerdict::kNoCrossing:
      return "no_crossing";
    case CurveVerdict::kNegative:
      return "negative";
    case CurveVerdict::kLevelNotPositive:
      return "level_not_positive";
  }
  return "";
}

std::u16string VerdictText(const CurveReading& reading, const calc::NumberSeparators& separators) {
  // Both norms are formatted from the constants the verdict uses, so the wording follows a change
  // to them.
  const std::u16string normal = calc::FormatNumber(kNormalMarginPercent, separators);
  const std::u16string post = calc::FormatNumber(kPostDisturbanceMarginPercent, separators);
  switch (reading.verdict) {
    case CurveVerdict::kOk:
      return u"запас в норме: не менее " + normal + u" %";
    case CurveVerdict::kBelowNorm:
      return u"запас ниже нормы " + normal + u" %, но не ниже послеаварийной " + post + u" %";
    case CurveVerdict::kBelowEmergencyNorm:
      return u"запас ниже послеаварийной нормы " + post + u" %";
    case CurveVerdict::kTouch:
      return u"касание при 90°: предел устойчивости, запас 0";
    case CurveVerdict::kNoCrossing: {
      std::u16string text = u"нет пересечения: до уровня не хватает ";
      // The reserve is negative here, so its sign is flipped to show the shortfall; without a
      // reserve the sentence ends with no number.
      if (reading.reserve) calc::AppendNumber(text, -*reading.reserve, separators);
      return text;
    }
    case CurveVerdict::kNegative:
      return u"Pmax ≤ 0: кривая не поднимается выше нуля";
    case CurveVerdict::kLevelNotPositive:
      return u"уровень Pт ≤ 0: рабочей точки нет";
  }
  return {};
}

// The product is formed in extended precision and cast inside the lambda, before the caller's
// rounding state returns.
double SlopeAt(double amplitude, double delta_rad) {
  return detail::WithCalculationState(
      [&] { return static_cast<double>(static_cast<long double>(amplitude) * cosl(delta_rad)); });
}

}  // namespace stability
