// The equal-area criterion: the worked values with the amplitudes from the
// power calculation, every verdict with the figures it gives and withholds,
// the two areas at δкр against numeric integration of their integrands, the
// area functions for drawing, and the verdicts' codes and words.
#include "stability/equal_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "calc/float_bits.h"
#include "calc/power_model.h"
#include "calc/utf16.h"

namespace {

using calc_test::Hex;
using stability::EqualArea;
using stability::EqualAreaResult;
using stability::EqualAreaVerdict;

// Starts the falling sweep below, so the first critical angle compares as smaller whatever it is.
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kLevel = 160;  // the turbine's power of the worked values

// Converts separately from the result's own degree field, so comparing the two checks that both
// fields describe one angle.
double Degrees(double radians) { return radians * 180 / 3.14159265358979323846; }

TEST(EqualArea, WorkedValuesWithNoPowerDuringTheFault) {
  // The amplitude is 100·90/40 = 225; the last input contributes a factor of 1. Pre-fault and
  // post-fault curves are the same here.
  const double a = calc::ComputePower({100, 90, 40, 90});
  const EqualAreaResult r = EqualArea(a, 0, a, kLevel);
  // Stops the test on any other verdict, because the lines below dereference optionals that only
  // this verdict fills completely.
  ASSERT_EQ(r.verdict, EqualAreaVerdict::kCritical);
  EXPECT_EQ(r.pre, 225);
  EXPECT_EQ(r.during, 0);
  EXPECT_EQ(r.post, 225);
  EXPECT_EQ(r.level, 160);
  // δ0 = asin(160/225) = 45.3254°, and since the post-fault curve is the same, δmax = 180° −
  // 45.3254° = 134.6746°.
  EXPECT_NEAR(*r.delta0_deg, 45.3254, 5e-5);
  EXPECT_NEAR(*r.delta_max_deg, 134.6746, 5e-5);
  // With the fault curve at zero, cos δкр = (160·(δmax − δ0) + 225·cos δmax) / 225, angles in
  // radians: (249.51 − 158.19) / 225 ≈ 0.4059, hence 66.055°.
  EXPECT_NEAR(*r.delta_clear_deg, 66.0553, 5e-5);
  // Exact comparison works after rounding: 6606 / 100 gives the same double as the literal 66.06.
  EXPECT_EQ(std::round(*r.delta_clear_deg * 100) / 100, 66.06);
  // With no power during the fault the area is a rectangle: 160·(δкр − δ0) = 160·0.3618 ≈ 57.89,
  // the angles in radians.
  EXPECT_EQ(std::round(*r.accelerating_area * 100) / 100, 57.89);
  // Compared without a tolerance: at the critical angle both fields must hold the same double, not
  // two separately rounded results.
  EXPECT_EQ(*r.accelerating_area, *r.decelerating_area);
  EXPECT_NEAR(Degrees(*r.delta_clear_rad), *r.delta_clear_deg, 1e-12);
}

TEST(EqualArea, WorkedValuesWithThreeCurves) {
  const double pre = calc::ComputePower({100, 90, 40, 90});
  const double during = calc::ComputePower({100, 90, 100, 90});
  const double post = calc::ComputePower({100, 90, 50, 90});
  // Pins the inputs first, so an error in the power calculation is not mistaken for one in the
  // criterion.
  ASSERT_EQ(during, 90);
  ASSERT_EQ(post, 180);
  const EqualAreaResult r = EqualArea(pre, during, post, kLevel);
  ASSERT_EQ(r.verdict, EqualAreaVerdict::kCritical);
  EXPECT_NEAR(*r.delta0_deg, 45.3254, 5e-5);
  // δmax now comes from the post-fault curve alone: 180° − asin(160/180) = 117.2660°, while δ0
  // still depends only on the 225 curve.
  EXPECT_NEAR(*r.delta_max_deg, 117.2660, 5e-5);
  // cos δкр = (160·(δmax − δ0) + 180·cos δmax − 90·cos δ0) / (180 − 90) = (200.90 − 82.46 − 63.28)
  // / 90 ≈ 0.613, hence 52.20°.
  EXPECT_NEAR(*r.delta_clear_deg, 52.2038, 5e-5);
  EXPECT_EQ(std::round(*r.delta0_deg * 100) / 100, 45.33);
  EXPECT_EQ(std::round(*r.delta_max_deg * 100) / 100, 117.27);
  EXPECT_EQ(std::round(*r.delta_clear_deg * 100) / 100, 52.20);
}

// Which figures a verdict gives.
struct Gives {
  // Each flag covers a radian and degree pair; clearing also covers both areas, which are given or
  // withheld together with δкр.
  bool delta0, delta_max, clearing;
};
constexpr Gives kEverything{true, true, true};
constexpr Gives kBothPoints{true, true, false};
constexpr Gives kPreOnly{true, false, false};
constexpr Gives kPostOnly{false, true, false};
constexpr Gives kNothing{false, false, false};

// The rows also fix which verdict wins when several could apply. A missing pre-fault point is
// reported before a missing post-fault one (-225, 0, -225), and a missing post-fault point before
// a fault curve that is not below it (225, 300, 100). For 225, 0, 165 the formula gives cos δкр ≈
// 0.751, above cos δ0 ≈ 0.703, so clearing even at δ0 is too late; for 225, 200, 225 it gives
// about −1.97, below cos δmax ≈ −0.703, so no clearing is needed.
TEST(EqualArea, EveryVerdictWithTheFiguresItGives) {
  const struct {
    double pre, during, post, level;
    EqualAreaVerdict verdict;
    Gives gives;
    const char* why;
  } cases[] = {
      {225, 0, 225, 160, EqualAreaVerdict::kCritical, kEverything, "the classic case"},
      {225, -0.0, 225, 160, EqualAreaVerdict::kCritical, kEverything, "fault -0"},
      {225, -50, 225, 160, EqualAreaVerdict::kCritical, kEverything, "a negative fault curve"},
      {225, 170, 225, 160, EqualAreaVerdict::kCritical, kEverything, "fault curve above the level"},
      {180, 0, 300, 160, EqualAreaVerdict::kCritical, kEverything, "stronger after clearing"},
      {160, 0, 225, 160, EqualAreaVerdict::kCritical, kEverything, "touching before the fault"},
      {160, 0, 160, 160, EqualAreaVerdict::kCritical, kEverything, "touching before and after"},
      {225, 0, 165, 160, EqualAreaVerdict::kUnstableAtOnce, kBothPoints, "weak after clearing"},
      {225, 0, 160, 160, EqualAreaVerdict::kUnstableAtOnce, kBothPoints, "touching after"},
      {225, 200, 225, 160, EqualAreaVerdict::kStableAlways, kBothPoints, "a mild fault"},
      {225, 225, 225, 160, EqualAreaVerdict::kFaultNotBelowPost, kBothPoints, "A2 = A3"},
      {225, 300, 180, 160, EqualAreaVerdict::kFaultNotBelowPost, kBothPoints, "A2 > A3"},
      {100, 0, 225, 160, EqualAreaVerdict::kNoPreFaultPoint, kPostOnly, "pre below the level"},
      {0, 0, 225, 160, EqualAreaVerdict::kNoPreFaultPoint, kPostOnly, "pre zero"},
      {-225, 0, -225, 160, EqualAreaVerdict::kNoPreFaultPoint, kNothing, "both negative"},
      {225, 0, 225, 0, EqualAreaVerdict::kNoPreFaultPoint, kNothing, "level zero"},
      {225, 0, 225, -160, EqualAreaVerdict::kNoPreFaultPoint, kNothing, "level negative"},
      {225, 0, 100, 160, EqualAreaVerdict::kNoPostFaultPoint, kPreOnly, "post below the level"},
      {225, 0, -0.0, 160, EqualAreaVerdict::kNoPostFaultPoint, kPreOnly, "post -0"},
      {225, 300, 100, 160, EqualAreaVerdict::kNoPostFaultPoint, kPreOnly, "no post point first"},
  };
  // Collects the verdicts actually returned, so that the count at the end shows the table still
  // reaches six different ones.
  std::set<EqualAreaVerdict> verdicts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const EqualAreaResult r = EqualArea(c.pre, c.during, c.post, c.level);
    verdicts.insert(r.verdict);
    EXPECT_EQ(r.verdict, c.verdict);
    EXPECT_EQ(r.delta0_rad.has_value(), c.gives.delta0);
    EXPECT_EQ(r.delta0_deg.has_value(), c.gives.delta0);
    EXPECT_EQ(r.delta_max_rad.has_value(), c.gives.delta_max);
    EXPECT_EQ(r.delta_max_deg.has_value(), c.gives.delta_max);
    EXPECT_EQ(r.delta_clear_rad.has_value(), c.gives.clearing);
    EXPECT_EQ(r.delta_clear_deg.has_value(), c.gives.clearing);
    EXPECT_EQ(r.accelerating_area.has_value(), c.gives.clearing);
    EXPECT_EQ(r.decelerating_area.has_value(), c.gives.clearing);
    // The bounds are not strict because touching curves bring all three angles together and leave
    // an area of zero.
    if (r.delta_clear_rad) {
      EXPECT_GE(*r.delta_clear_rad, *r.delta0_rad);
      EXPECT_LE(*r.delta_clear_rad, *r.delta_max_rad);
      EXPECT_GE(*r.accelerating_area, 0);
    }
  }
  EXPECT_EQ(verdicts.size(), 6u);
}

// Both curves touching the level: δ0 = δmax = δкр = 90° and no area.
TEST(EqualArea, TouchingCurvesMeetAtNinetyDegrees) {
  // asin(160/160) puts both points at 90°, so the interval has no width. The fault curve of 100
  // keeps the divisor at 160 − 100 = 60, and the clearing cosine is 0/60, which allows exact
  // comparison.
  const EqualAreaResult r = EqualArea(160, 100, 160, 160);
  ASSERT_EQ(r.verdict, EqualAreaVerdict::kCritical);
  EXPECT_EQ(*r.delta0_deg, 90);
  EXPECT_EQ(*r.delta_max_deg, 90);
  EXPECT_EQ(*r.delta_clear_deg, 90);
  EXPECT_EQ(*r.accelerating_area, 0);
}

// ∫ f from a to b by Simpson's rule on n (even) intervals, in extended.
template <typename F>
long double Simpson(F f, long double a, long double b, int n) {
  // n must be even for the weights below to alternate properly; equal limits give a step of zero
  // and an integral of zero.
  const long double step = (b - a) / n;
  long double sum = f(a) + f(b);
  // The end points weigh 1, odd inner points 4 and even ones 2; for n = 4 the weights are 1, 4, 2,
  // 4, 1.
  for (int i = 1; i < n; ++i) sum += (i % 2 == 1 ? 4 : 2) * f(a + i * step);
  return sum * step / 3;
}

// The areas as integrals of the power differences: accelerating ∫ (Pт − A2·sin δ)
// from δ0 to δкр, decelerating ∫ (A3·sin δ − Pт) from δкр to δmax; both equal
// the result's area, and the area functions give the integrals up to any δ.
TEST(EqualArea, AreasAgreeWithNumericIntegration) {
  // Besides ordinary curves, the rows cover a pre-fault amplitude so large that δ0 is tiny, and
  // magnitudes near 1e-298 and 1e300, whose squares would leave the range of a double.
  const struct {
    double pre, during, post, level;
  } cases[] = {
      {225, 0, 225, 160},
      {225, 90, 180, 160},
      {225, -50, 225, 160},
      {225, 170, 225, 160},
      {180, 0, 300, 160},
      {300, 0, 200, 160},
      {161, 20, 170, 160},
      {1e6, 0, 400, 160},
      {225e-300, 0, 225e-300, 160e-300},
      {2.25e300, 9e299, 1.8e300, 1.6e300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.pre) + " " + Hex(c.during) + " " + Hex(c.post) + " " + Hex(c.level));
    const EqualAreaResult r = EqualArea(c.pre, c.during, c.post, c.level);
    ASSERT_EQ(r.verdict, EqualAreaVerdict::kCritical);
    const long double p = c.level, a2 = c.during, a3 = c.post;
    // This may turn negative when the fault curve rises above the level: with A2 = 170 it is 160 −
    // 170 = −10 at 90°. The area is therefore a signed integral, not a sum of absolute parts.
    const auto driving = [&](long double d) { return p - a2 * std::sin(d); };
    const auto braking = [&](long double d) { return a3 * std::sin(d) - p; };
    // The tolerance follows the size of the terms that make up an area, not the area itself, since
    // those terms can largely cancel. For 225, 0, 225, 160 the scale is about 728, giving a
    // tolerance near 7.3e-11. The absolute value keeps a negative fault amplitude from shrinking
    // it.
    const long double scale = p * 3.14159265358979323846L + std::fabs(a2) + a3;
    const long double tolerance = 1e-13L * scale;
    const long double accelerating = Simpson(driving, *r.delta0_rad, *r.delta_clear_rad, 2000);
    const long double decelerating = Simpson(braking, *r.delta_clear_rad, *r.delta_max_rad, 2000);
    EXPECT_NEAR(static_cast<double>(accelerating), *r.accelerating_area,
                static_cast<double>(tolerance));
    EXPECT_NEAR(static_cast<double>(decelerating), *r.decelerating_area,
                static_cast<double>(tolerance));

    // The functions for drawing: 0 where each area starts, the result's area
    // at δкр, and the integral anywhere between.
    const double function_tolerance = static_cast<double>(0x1p-50L * scale);
    EXPECT_NEAR(stability::AcceleratingArea(r, *r.delta0_rad), 0, function_tolerance);
    EXPECT_NEAR(stability::DeceleratingArea(r, *r.delta_max_rad), 0, function_tolerance);
    EXPECT_NEAR(stability::AcceleratingArea(r, *r.delta_clear_rad), *r.accelerating_area,
                function_tolerance);
    EXPECT_NEAR(stability::DeceleratingArea(r, *r.delta_clear_rad), *r.decelerating_area,
                function_tolerance);
    // The factor 1.5 goes past δкр, so each function must continue along its own curve beyond the
    // point where the areas meet.
    for (const double t : {0.25, 0.5, 1.5}) {
      const double d = *r.delta0_rad + t * (*r.delta_clear_rad - *r.delta0_rad);
      EXPECT_NEAR(stability::AcceleratingArea(r, d),
                  static_cast<double>(Simpson(driving, *r.delta0_rad, d, 2000)),
                  static_cast<double>(tolerance));
      // Measured back from δmax, where the decelerating area is zero. In the first row t = 1.5
      // gives 134.67° − 1.5·68.62° ≈ 31.75°, below δ0, where the braking integrand is negative.
      const double e = *r.delta_max_rad - t * (*r.delta_max_rad - *r.delta_clear_rad);
      EXPECT_NEAR(stability::DeceleratingArea(r, e),
                  static_cast<double>(Simpson(braking, e, *r.delta_max_rad, 2000)),
                  static_cast<double>(tolerance));
    }
  }
}

// Across the boundaries the verdict changes where δкр reaches δ0 or δmax.
TEST(EqualArea, CriticalAngleReachesTheEndsAtTheBoundaries) {
  // A weaker post-fault curve brakes less: δкр falls to δ0, then unstable.
  double previous = kMax;
  EqualAreaVerdict last = EqualAreaVerdict::kCritical;
  // The step of 0.5 is exact in binary. With these curves 173 is still critical and 172.5 is
  // already unstable.
  for (double post = 200; post > 165; post -= 0.5) {
    const EqualAreaResult r = EqualArea(225, 0, post, kLevel);
    if (r.verdict == EqualAreaVerdict::kCritical) {
      // A critical verdict may only follow another critical one, so the sweep cannot return to it
      // after crossing the boundary.
      ASSERT_EQ(last, EqualAreaVerdict::kCritical) << post;
      EXPECT_LT(*r.delta_clear_rad, previous);
      previous = *r.delta_clear_rad;
    } else {
      EXPECT_EQ(r.verdict, EqualAreaVerdict::kUnstableAtOnce) << post;
    }
    last = r.verdict;
  }
  // Without this check a sweep that stayed critical throughout would pass.
  EXPECT_EQ(last, EqualAreaVerdict::kUnstableAtOnce);
  // A stronger fault curve accelerates less: δкр rises to δmax, then stable.
  previous = 0;
  last = EqualAreaVerdict::kCritical;
  // The last value is 220, still below the post-fault 225, so the verdict for a fault curve that
  // is not below cannot occur. The change falls between 176 and 180.
  for (double during = 0; during < 224; during += 4) {
    const EqualAreaResult r = EqualArea(225, during, 225, kLevel);
    if (r.verdict == EqualAreaVerdict::kCritical) {
      ASSERT_EQ(last, EqualAreaVerdict::kCritical) << during;
      EXPECT_GT(*r.delta_clear_rad, previous);
      previous = *r.delta_clear_rad;
    } else {
      EXPECT_EQ(r.verdict, EqualAreaVerdict::kStableAlways) << during;
    }
    last = r.verdict;
  }
  EXPECT_EQ(last, EqualAreaVerdict::kStableAlways);
}

TEST(EqualArea, VerdictCodes) {
  const struct {
    EqualAreaVerdict verdict;
    const char* code;
  } cases[] = {
      {EqualAreaVerdict::kCritical, "ok"},
      {EqualAreaVerdict::kUnstableAtOnce, "unstable"},
      {EqualAreaVerdict::kStableAlways, "stable"},
      {EqualAreaVerdict::kNoPreFaultPoint, "no_pre_fault_point"},
      {EqualAreaVerdict::kNoPostFaultPoint, "no_post_fault_point"},
      {EqualAreaVerdict::kFaultNotBelowPost, "fault_not_below_post"},
  };
  // Holds views, not copies, so the text behind each code must outlive the call that returned it.
  std::set<std::string_view> seen;
  for (const auto& c : cases) {
    EXPECT_EQ(stability::VerdictCode(c.verdict), c.code);
    seen.insert(stability::VerdictCode(c.verdict));
  }
  // Two verdicts sharing a code would leave fewer entries than rows.
  EXPECT_EQ(seen.size(), std::size(cases));
}

TEST(EqualArea, VerdictTextsWithTheGivenSeparators) {
  // The expected texts show only the first separator: 0.5 becomes 0,5. No number in them is long
  // enough to need grouping.
  const calc::NumberSeparators point{U'.', U','};
  const calc::NumberSeparators comma{U',', U' '};
  // A missing point has two explanations. A positive curve below the level reports the shortfall,
  // 160 − 159.5 = 0.5 or 160 − 157.75 = 2.25, while a nonpositive level or amplitude gets its own
  // wording without a number.
  const struct {
    double pre, during, post, level;
    std::u16string with_point, with_comma;
  } cases[] = {
      {225, 0, 225, 160, u"устойчиво при отключении до предельного угла δкр",
       u"устойчиво при отключении до предельного угла δкр"},
      {225, 0, 165, 160, u"неустойчиво даже при мгновенном отключении",
       u"неустойчиво даже при мгновенном отключении"},
      {225, 200, 225, 160, u"устойчиво при любом времени отключения",
       u"устойчиво при любом времени отключения"},
      {159.5, 0, 225, 160,
       u"нет рабочей точки до аварии (нет пересечения: до уровня не хватает 0.5)",
       u"нет рабочей точки до аварии (нет пересечения: до уровня не хватает 0,5)"},
      {225, 0, 225, -1, u"нет рабочей точки до аварии (уровень Pт ≤ 0: рабочей точки нет)",
       u"нет рабочей точки до аварии (уровень Pт ≤ 0: рабочей точки нет)"},
      {225, 0, 157.75, 160,
       u"нет рабочей точки после отключения (нет пересечения: до уровня не хватает 2.25)",
       u"нет рабочей точки после отключения (нет пересечения: до уровня не хватает 2,25)"},
      {225, 0, -1, 160,
       u"нет рабочей точки после отключения (Pmax ≤ 0: кривая не поднимается выше нуля)",
       u"нет рабочей точки после отключения (Pmax ≤ 0: кривая не поднимается выше нуля)"},
      {225, 225, 225, 160,
       u"аварийная характеристика не ниже послеаварийной: правило площадей неприменимо",
       u"аварийная характеристика не ниже послеаварийной: правило площадей неприменимо"},
  };
  std::set<EqualAreaVerdict> verdicts;
  for (const auto& c : cases) {
    const EqualAreaResult r = EqualArea(c.pre, c.during, c.post, c.level);
    SCOPED_TRACE(std::string(stability::VerdictCode(r.verdict)));
    verdicts.insert(r.verdict);
    // VerdictText is found without its namespace through the type of its argument, r.
    EXPECT_EQ(VerdictText(r, point), c.with_point) << calc_test::Printable(VerdictText(r, point));
    EXPECT_EQ(VerdictText(r, comma), c.with_comma) << calc_test::Printable(VerdictText(r, comma));
  }
  // Eight rows give six verdicts, since each missing point appears twice with different reasons.
  EXPECT_EQ(verdicts.size(), 6u);
}

}  // namespace
