// One curve read against the level: the worked values with A from the power
// calculation, every verdict with the figures it gives and withholds, the
// ends of the double range, monotonicity, the verdicts' codes and words, and
// the slope at any angle.
#include "stability/curve_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "calc/float_bits.h"
#include "calc/number_formatter.h"
#include "calc/power_model.h"
#include "calc/utf16.h"

namespace {

using calc_test::Hex;
using calc_test::SameBits;
using stability::CurveReading;
using stability::CurveVerdict;
using stability::ReadCurve;

// Doubling this gives infinity, which is how Up and Down name their directions.
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kLevel = 160;                    // the turbine's power of the worked values
// This double lies about 6.1e-17 below the real π/2, so its cosine is a small positive number and
// not 0.
constexpr double kHalfPi = 0x1.921fb54442d18p+0;  // π/2 rounded to nearest

// Aiming at infinity and not at kMax lets the step leave any finite value: Up(160) is 160 + 2^-45,
// about 2.8e-14 more.
double Up(double v) { return std::nextafter(v, kMax * 2); }
double Down(double v) { return std::nextafter(v, -kMax * 2); }

// A is 100·90/40·sin 90° = 225. Against 160 this gives δ0 = asin(160/225), a slope of √(225² −
// 160²) = √25025 and a margin of 65/160.
TEST(ReadCurve, WorkedValues) {
  const double a = calc::ComputePower({100, 90, 40, 90});
  // The figures below hold for exactly this amplitude, so the test stops here if the power
  // calculation gives another.
  ASSERT_EQ(a, 225);
  const CurveReading r = ReadCurve(a, kLevel);
  EXPECT_EQ(r.verdict, CurveVerdict::kOk);
  EXPECT_EQ(r.amplitude, 225);
  EXPECT_EQ(r.level, 160);
  // Each tolerance is half a unit of the last digit written, so the expected values are checked to
  // every digit they show.
  EXPECT_NEAR(*r.delta0_deg, 45.3254, 5e-5);
  EXPECT_NEAR(*r.delta0_rad, 0.791077, 5e-7);
  EXPECT_NEAR(*r.delta1_deg, 134.6746, 5e-5);
  EXPECT_NEAR(*r.sync_per_rad, 158.1929, 5e-5);
  EXPECT_NEAR(*r.sync_per_deg, 2.76099, 5e-6);
  // 65 and 40.625 are exact in binary, so these two can be compared without a tolerance.
  EXPECT_EQ(*r.reserve, 65);
  EXPECT_EQ(*r.margin_percent, 40.625);
  // As the window rounds them.
  EXPECT_EQ(std::round(*r.delta0_deg * 100) / 100, 45.33);
  // Exact comparison works here because round() leaves a whole number and the one division after
  // it rounds to the double nearest the decimal, which is what the literal is too: 13467 / 100 is
  // 134.67.
  EXPECT_EQ(std::round(*r.delta1_deg * 100) / 100, 134.67);
  EXPECT_EQ(std::round(*r.sync_per_rad * 100) / 100, 158.19);
  EXPECT_EQ(std::round(*r.sync_per_deg * 1000) / 1000, 2.761);
  EXPECT_EQ(std::round(*r.margin_percent * 10) / 10, 40.6);
}

TEST(ReadCurve, WorkedCurvesOfTheEqualAreaExample) {
  // 100·90/50 = 180, which is 20 above the level: 20/160 = 12.5 %, between the limits of 8 % and
  // 20 %.
  const CurveReading post = ReadCurve(calc::ComputePower({100, 90, 50, 90}), kLevel);
  EXPECT_EQ(post.amplitude, 180);
  EXPECT_EQ(post.verdict, CurveVerdict::kBelowNorm);  // 12.5 %
  EXPECT_EQ(*post.margin_percent, 12.5);
  EXPECT_NEAR(*post.delta1_deg, 117.2660, 5e-5);  // δmax of the example
  // 100·90/100 = 90 stays under the level, so there are no angles to read, but the reserve is
  // still given, as a negative number.
  const CurveReading during = ReadCurve(calc::ComputePower({100, 90, 100, 90}), kLevel);
  EXPECT_EQ(during.amplitude, 90);
  EXPECT_EQ(during.verdict, CurveVerdict::kNoCrossing);
  EXPECT_EQ(*during.reserve, -70);
}

// Which figures a verdict gives.
enum Gives { kAll, kAllButMargin, kReserveAndMargin, kNone };

// The table walks both sides of each boundary by single doubles. The limits belong to the better
// verdict: 192 over 160 is exactly 20 % and passes, while Down(192) does not. The level is judged
// before the amplitude, so (-225, -160) and (0, 0) report the level.
TEST(ReadCurve, EveryVerdictWithTheFiguresItGives) {
  const struct {
    double a, level;
    CurveVerdict verdict;
    Gives gives;
    const char* why;
  } cases[] = {
      {225, 160, CurveVerdict::kOk, kAll, "40.625 %"},
      {192, 160, CurveVerdict::kOk, kAll, "exactly 20 %"},
      {120, 100, CurveVerdict::kOk, kAll, "exactly 20 %"},
      {kMax, 160, CurveVerdict::kOk, kAll, "the largest double"},
      {kMax, 1, CurveVerdict::kOk, kAllButMargin, "margin beyond the double range"},
      {1e300, 1e-300, CurveVerdict::kOk, kAllButMargin, "margin beyond the double range"},
      {Down(192), 160, CurveVerdict::kBelowNorm, kAll, "just below 20 %"},
      {180, 160, CurveVerdict::kBelowNorm, kAll, "12.5 %"},
      {108, 100, CurveVerdict::kBelowNorm, kAll, "exactly 8 %"},
      {Down(108), 100, CurveVerdict::kBelowEmergencyNorm, kAll, "just below 8 %"},
      {170, 160, CurveVerdict::kBelowEmergencyNorm, kAll, "6.25 %"},
      {Up(160), 160, CurveVerdict::kBelowEmergencyNorm, kAll, "one double above the level"},
      {160, 160, CurveVerdict::kTouch, kAll, "touch"},
      {kTiny, kTiny, CurveVerdict::kTouch, kAll, "touch at the smallest double"},
      {kMax, kMax, CurveVerdict::kTouch, kAll, "touch at the largest double"},
      {Down(160), 160, CurveVerdict::kNoCrossing, kReserveAndMargin, "one double short"},
      {159.5, 160, CurveVerdict::kNoCrossing, kReserveAndMargin, "short by 0.5"},
      {1.4e-14, 160, CurveVerdict::kNoCrossing, kReserveAndMargin, "a tiny positive A"},
      {kTiny, 160, CurveVerdict::kNoCrossing, kReserveAndMargin, "the smallest double"},
      {0, 160, CurveVerdict::kNegative, kNone, "zero"},
      {-0.0, 160, CurveVerdict::kNegative, kNone, "negative zero"},
      {-225, 160, CurveVerdict::kNegative, kNone, "negative"},
      {-kMax, 160, CurveVerdict::kNegative, kNone, "the most negative double"},
      {225, 0, CurveVerdict::kLevelNotPositive, kNone, "level zero"},
      {225, -0.0, CurveVerdict::kLevelNotPositive, kNone, "level negative zero"},
      {225, -160, CurveVerdict::kLevelNotPositive, kNone, "level negative"},
      {-225, -160, CurveVerdict::kLevelNotPositive, kNone, "both negative: the level decides"},
      {0, 0, CurveVerdict::kLevelNotPositive, kNone, "both zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": A " + Hex(c.a) + ", level " + Hex(c.level));
    const CurveReading r = ReadCurve(c.a, c.level);
    EXPECT_EQ(r.verdict, c.verdict);
    // The inputs must come back unchanged down to the sign of zero, which == would miss, as it
    // takes -0.0 and 0.0 for equal.
    EXPECT_TRUE(SameBits(c.a, r.amplitude));
    EXPECT_TRUE(SameBits(c.level, r.level));
    // The two angles and the slope, in both units, come or go together; an overflowing margin does
    // not take them away.
    const bool angles = c.gives == kAll || c.gives == kAllButMargin;
    EXPECT_EQ(r.delta0_rad.has_value(), angles);
    EXPECT_EQ(r.delta0_deg.has_value(), angles);
    EXPECT_EQ(r.delta1_rad.has_value(), angles);
    EXPECT_EQ(r.delta1_deg.has_value(), angles);
    EXPECT_EQ(r.sync_per_rad.has_value(), angles);
    EXPECT_EQ(r.sync_per_deg.has_value(), angles);
    EXPECT_EQ(r.reserve.has_value(), c.gives != kNone);
    // For kMax over a level of 1 the margin would be about 100·kMax percent, so it is withheld,
    // while the reserve kMax − 1 still fits.
    EXPECT_EQ(r.margin_percent.has_value(), c.gives == kAll || c.gives == kReserveAndMargin);
    // The stable angle lies on the rising quarter of the sine and the other on the falling one, so
    // π/2 separates them; the slope is A times a cosine and cannot exceed A.
    if (r.delta0_rad) {
      EXPECT_GE(*r.delta0_rad, 0);
      EXPECT_LE(*r.delta0_rad, kHalfPi);
      EXPECT_GE(*r.delta1_rad, kHalfPi);
      EXPECT_GE(*r.sync_per_rad, 0);
      EXPECT_LE(*r.sync_per_rad, c.a);
    }
    // Both inputs are positive here, so their difference cannot overflow. A touch has a reserve of
    // 0, which must not count as negative.
    if (r.reserve) {
      EXPECT_TRUE(std::isfinite(*r.reserve));
      EXPECT_EQ(*r.reserve < 0, c.verdict == CurveVerdict::kNoCrossing);
    }
  }
}

TEST(ReadCurve, TouchIsNinetyDegreesWithNoMarginAndNoSlope) {
  // The level's size must not matter. Squared as doubles, 1e-300 and kTiny would underflow to 0
  // and kMax would overflow, so a slope taken from such squares would fail at these ends.
  for (const double level : {160.0, 1.0, 1e-300, kTiny, kMax}) {
    SCOPED_TRACE(Hex(level));
    const CurveReading r = ReadCurve(level, level);
    ASSERT_EQ(r.verdict, CurveVerdict::kTouch);
    EXPECT_TRUE(SameBits(kHalfPi, *r.delta0_rad));
    EXPECT_TRUE(SameBits(kHalfPi, *r.delta1_rad));
    EXPECT_TRUE(SameBits(90.0, *r.delta0_deg));
    EXPECT_TRUE(SameBits(90.0, *r.delta1_deg));
    EXPECT_TRUE(SameBits(0.0, *r.sync_per_rad));
    EXPECT_TRUE(SameBits(0.0, *r.sync_per_deg));
    EXPECT_TRUE(SameBits(0.0, *r.reserve));
    EXPECT_TRUE(SameBits(0.0, *r.margin_percent));
  }
}

// B = 180° gives A = 225·sin(π rounded to extended), a tiny negative number
// in this program, not 0; a tiny positive A (B a little below 180°) falls
// short of the level by practically the whole of it.
TEST(ReadCurve, TheTinyPowersNearBOf180Degrees) {
  // The sign decides the verdict: the sine of π rounded to a double is +1.2e-16, which would make
  // A about +2.8e-14 and turn kNegative into kNoCrossing.
  const double at_180 = calc::ComputePower({100, 90, 40, 180});
  EXPECT_LT(at_180, 0);
  EXPECT_GT(at_180, -1e-15);
  EXPECT_EQ(ReadCurve(at_180, kLevel).verdict, CurveVerdict::kNegative);
  EXPECT_EQ(VerdictText(ReadCurve(at_180, kLevel), {}),
            u"Pmax ≤ 0: кривая не поднимается выше нуля");

  // One double below 180° is 2.8e-14 degrees, or 5e-16 rad, short of it, so A is about 225 · 5e-16
  // = 1.1e-13.
  const double below_180 = calc::ComputePower({100, 90, 40, Down(180)});
  ASSERT_GT(below_180, 0);
  ASSERT_LT(below_180, 1e-12);
  const CurveReading r = ReadCurve(below_180, kLevel);
  EXPECT_EQ(r.verdict, CurveVerdict::kNoCrossing);
  // Doubles near 160 are 2.8e-14 apart, so an A of 1.1e-13 still shows in the reserve and keeps
  // the margin just above -100 %, though the text rounds the shortfall to 160.
  EXPECT_EQ(*r.reserve, below_180 - kLevel);
  EXPECT_GT(*r.margin_percent, -100);
  EXPECT_EQ(VerdictText(r, {}), u"нет пересечения: до уровня не хватает 160");

  EXPECT_EQ(ReadCurve(calc::ComputePower({100, 90, 40, 0}), kLevel).verdict,
            CurveVerdict::kNegative);
  EXPECT_EQ(ReadCurve(calc::ComputePower({100, 90, 40, 270}), kLevel).verdict,
            CurveVerdict::kNegative);
}

// (A − Pт)(A + Pт) exceeds the double range for A beyond 1.3e154; in extended
// it does not, and s stays A to the last bit.
TEST(ReadCurve, HugeAmplitudesKeepEveryFigureFinite) {
  for (const double a : {1.4e154, 1e300, kMax}) {
    SCOPED_TRACE(Hex(a));
    const CurveReading r = ReadCurve(a, kLevel);
    ASSERT_EQ(r.verdict, CurveVerdict::kOk);
    EXPECT_EQ(*r.sync_per_rad, a);
    EXPECT_TRUE(std::isfinite(*r.sync_per_deg));
    // For kMax the margin is 100/160 = 0.625 of kMax, which fits, although kMax · 100 on the way
    // to it would overflow a double.
    EXPECT_TRUE(std::isfinite(*r.margin_percent));
    EXPECT_GT(*r.delta0_rad, 0);
    EXPECT_EQ(*r.delta0_rad, kLevel / a);  // asin(x) = x to the last bit for tiny x
  }
  // The angle of the largest over the smallest double underflows to 0.
  const CurveReading r = ReadCurve(kMax, kTiny);
  // The verdict holds even where the margin it would be judged by is too large to give.
  EXPECT_EQ(r.verdict, CurveVerdict::kOk);
  EXPECT_TRUE(SameBits(0.0, *r.delta0_rad));
  EXPECT_FALSE(r.margin_percent.has_value());
}

// A larger A gives a smaller δ0, a larger slope, reserve and margin:
// strictly across these, and never backwards between neighbouring doubles.
// δ″ = π − δ0 grows too, until it is π's double (δ0 below 2.2e-16).
TEST(ReadCurve, LargerAmplitudeGivesSmallerAngleAndLargerMargin) {
  // The list must stay in rising order, since each entry is compared with the one before. The
  // first step, from 160 to the next double, already lowers δ0 by about 1.9e-8 rad, because the
  // arcsine is steepest at 1.
  const double amplitudes[] = {160,        Up(160),   160 * (1 + 1e-12),
                               160.000001, 161,       170,
                               172.8,      180,       192,
                               225,        320,       1000,
                               1e6,        1e12,      1e100,
                               1e300,      kMax / 100};
  CurveReading previous = ReadCurve(amplitudes[0], kLevel);
  for (std::size_t i = 1; i < std::size(amplitudes); ++i) {
    SCOPED_TRACE(Hex(amplitudes[i]));
    const CurveReading r = ReadCurve(amplitudes[i], kLevel);
    EXPECT_LT(*r.delta0_rad, *previous.delta0_rad);
    EXPECT_LT(*r.delta0_deg, *previous.delta0_deg);
    EXPECT_GE(*r.delta1_rad, *previous.delta1_rad);
    // With the level at 160 this holds up to A = 1e12, where δ0 is 1.6e-10; from 1e100 on, δ″ no
    // longer changes.
    if (*r.delta0_rad > 1e-15) {
      EXPECT_GT(*r.delta1_rad, *previous.delta1_rad);
    }
    EXPECT_GT(*r.sync_per_rad, *previous.sync_per_rad);
    EXPECT_GT(*r.reserve, *previous.reserve);
    EXPECT_GT(*r.margin_percent, *previous.margin_percent);
    previous = r;
  }
  // The runs start at the touch, at the 20 % limit, at the worked value and far out. Neighbours
  // may round to the same figure, so equality is allowed, and the first step backwards ends the
  // test.
  for (const double start : {160.0, 192.0, 225.0, 1e300}) {
    double a = start;
    CurveReading last = ReadCurve(a, kLevel);
    for (int i = 0; i < 2000; ++i) {
      a = Up(a);
      const CurveReading r = ReadCurve(a, kLevel);
      ASSERT_LE(*r.delta0_rad, *last.delta0_rad) << Hex(a);
      ASSERT_LE(*r.delta0_deg, *last.delta0_deg) << Hex(a);
      ASSERT_GE(*r.sync_per_rad, *last.sync_per_rad) << Hex(a);
      ASSERT_GE(*r.margin_percent, *last.margin_percent) << Hex(a);
      last = r;
    }
  }
}

TEST(ReadCurve, VerdictCodes) {
  const struct {
    CurveVerdict verdict;
    const char* code;
  } cases[] = {
      {CurveVerdict::kOk, "ok"},
      {CurveVerdict::kBelowNorm, "below_norm"},
      {CurveVerdict::kBelowEmergencyNorm, "below_emergency_norm"},
      {CurveVerdict::kTouch, "touch"},
      {CurveVerdict::kNoCrossing, "no_crossing"},
      {CurveVerdict::kNegative, "negative"},
      {CurveVerdict::kLevelNotPositive, "level_not_positive"},
  };
  // The set keeps views and not copies, so the text behind a code has to outlast the call that
  // returned it.
  std::set<std::string_view> seen;
  for (const auto& c : cases) {
    EXPECT_EQ(stability::VerdictCode(c.verdict), c.code);
    seen.insert(stability::VerdictCode(c.verdict));
  }
  // Two verdicts sharing one code would leave the set smaller than the table.
  EXPECT_EQ(seen.size(), std::size(cases));
}

TEST(ReadCurve, VerdictTextsWithTheGivenSeparators) {
  // The first separator is the decimal one, as 0.5 and 0,5 below show. The second does not appear
  // in these texts, whose largest shortfall is 70.
  const calc::NumberSeparators point{U'.', U','};
  const calc::NumberSeparators comma{U',', U' '};
  const calc::NumberSeparators arabic{U'\u066B', U'\u066C'};
  // Only the shortfall is a formatted number, level − A without a sign: 160 − 159.5 gives 0.5. The
  // other texts must be the same under both sets of separators.
  const struct {
    double a, level;
    std::u16string with_point, with_comma;
  } cases[] = {
      {225, 160, u"запас в норме: не менее 20 %", u"запас в норме: не менее 20 %"},
      {180, 160, u"запас ниже нормы 20 %, но не ниже послеаварийной 8 %",
       u"запас ниже нормы 20 %, но не ниже послеаварийной 8 %"},
      {170, 160, u"запас ниже послеаварийной нормы 8 %", u"запас ниже послеаварийной нормы 8 %"},
      {160, 160, u"касание при 90°: предел устойчивости, запас 0",
       u"касание при 90°: предел устойчивости, запас 0"},
      {159.5, 160, u"нет пересечения: до уровня не хватает 0.5",
       u"нет пересечения: до уровня не хватает 0,5"},
      {90, 160, u"нет пересечения: до уровня не хватает 70",
       u"нет пересечения: до уровня не хватает 70"},
      {1e-3, 2e-3, u"нет пересечения: до уровня не хватает 0.001",
       u"нет пересечения: до уровня не хватает 0,001"},
      {-225, 160, u"Pmax ≤ 0: кривая не поднимается выше нуля",
       u"Pmax ≤ 0: кривая не поднимается выше нуля"},
      {225, -160, u"уровень Pт ≤ 0: рабочей точки нет", u"уровень Pт ≤ 0: рабочей точки нет"},
  };
  std::set<CurveVerdict> verdicts;
  for (const auto& c : cases) {
    const CurveReading r = ReadCurve(c.a, c.level);
    SCOPED_TRACE(std::string(stability::VerdictCode(r.verdict)));
    verdicts.insert(r.verdict);
    EXPECT_EQ(VerdictText(r, point), c.with_point) << calc_test::Printable(VerdictText(r, point));
    EXPECT_EQ(VerdictText(r, comma), c.with_comma) << calc_test::Printable(VerdictText(r, comma));
  }
  // Fails if a changed table no longer reaches all seven verdicts.
  EXPECT_EQ(verdicts.size(), 7u);
  // Only the separator follows the setting; the digits stay 0 to 9.
  EXPECT_EQ(VerdictText(ReadCurve(159.5, 160), arabic),
            u"нет пересечения: до уровня не хватает 0\u066B5");
}

// The results are compared bit for bit, because rounding the cosine first and the product after it
// can end on a neighbouring double.
TEST(SlopeAt, IsACosDeltaRoundedOnce) {
  const struct {
    double a, delta, slope;
  } cases[] = {
      {225, 0, 225},
      {225, 0x1.921fb54442d18p+1, -225},  // π rounded: cos is −1 to 2^-107
      {-225, 0, -225},
      {225, kHalfPi, 0x1.f060f25c9c9c4p-47},  // 225·cos(π/2 rounded) = 1.3777e-14
      {0, 1, 0},
      {kMax, 0, kMax},
      {1e300, 3, -0x1.7a70737aaa508p+996},  // 1e300·cos 3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.a) + " at " + Hex(c.delta));
    EXPECT_TRUE(SameBits(c.slope, stability::SlopeAt(c.a, c.delta)));
  }
  // At the stable point it is the synchronising power.
  const CurveReading r = ReadCurve(225, kLevel);
  // δ0 is itself rounded, by up to 5.6e-17, which the curve's steepness of 160 there turns into
  // about 9e-15 of slope; hence a tolerance. At δ″ = π − δ0 the cosine changes sign, and the slope
  // with it.
  EXPECT_NEAR(stability::SlopeAt(225, *r.delta0_rad), *r.sync_per_rad, 1e-13);
  EXPECT_NEAR(stability::SlopeAt(225, *r.delta1_rad), -*r.sync_per_rad, 1e-13);
}

}  // namespace
