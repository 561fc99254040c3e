// The power formula and the curve samples, bit for bit. Expected doubles
// come from an exact evaluation (rational arithmetic and a 200-bit sine) of
// the formula on the stored inputs, checked to stay the same double however
// the processor's sine errs within two units of its last place.
#include "calc/power_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <variant>

#include "calc/extended.h"
#include "calc/failures.h"
#include "calc/number_formatter.h"
#include "calc/power_calculation.h"
#include "float_bits.h"
#include "support/field_texts.h"

namespace {

using calc::ComputePower;
using calc::CurvePoint;
using calc::PowerInputs;
using calc_test::BitsOf;
using calc_test::SameBits;

constexpr double kMax = std::numeric_limits<double>::max();

TEST(PowerModel, ConstantsHaveTheirExactEncodings) {
  EXPECT_EQ(BitsOf(calc::kPi).sign_exponent, 0x4000);
  EXPECT_EQ(BitsOf(calc::kPi).significand, 0xC90FDAA22168C235u);
  EXPECT_EQ(BitsOf(calc::kCurveStep).sign_exponent, 0x3FF8);
  EXPECT_EQ(BitsOf(calc::kCurveStep).significand, 0x8EFA351294E9C8AEu);
  // Both are the true values rounded to nearest extended.
  EXPECT_TRUE(SameBits(std::strtold("3.14159265358979323846264338328", nullptr), calc::kPi));
  EXPECT_TRUE(
      SameBits(std::strtold("0.00872664625997164788461845384244", nullptr), calc::kCurveStep));
  long double fldpi;
  asm("fldpi" : "=t"(fldpi));
  EXPECT_TRUE(SameBits(fldpi, calc::kPi));
}

// The worked table: the inputs as ReadPowerInputs stores them from the
// texts, P bit for bit, and P as the log shows it.
TEST(PowerModel, WorkedValues) {
  const struct {
    std::array<std::u16string_view, 4> texts;  // Uc, Eq, Xd, B
    double P;
    std::u16string shown;
  } cases[] = {
      {{u"100", u"90", u"40", u"90"}, 0x1.c2p+7, u"225"},
      {{u"100", u"90", u"40", u"30"}, 0x1.c2p+6, u"112.5"},
      {{u"100", u"90", u"40", u"45"}, 0x1.3e32b3815d38fp+7, u"159.099025766973"},
      {{u"100", u"90", u"40", u"60"}, 0x1.85b6206359b62p+7, u"194.855715851499"},
      {{u"100", u"90", u"40", u"120"}, 0x1.85b6206359b62p+7, u"194.855715851499"},
      {{u"100", u"90", u"40", u"1"}, 0x1.f6a11a28856afp+1, u"3.92679144838879"},
      {{u"100", u"90", u"40", u"179"}, 0x1.f6a11a28856afp+1, u"3.92679144838879"},
      {{u"100", u"90", u"40", u"-90"}, -0x1.c2p+7, u"-225"},
      {{u"100", u"90", u"40", u"270"}, -0x1.c2p+7, u"-225"},
      {{u"100", u"90", u"-40", u"90"}, -0x1.c2p+7, u"-225"},
      {{u"110", u"130", u"45", u"35"}, 0x1.6c8a292ac0ec1p+7, u"182.269845329332"},
      {{u"220", u"250", u"1.5", u"27.5"}, 0x1.088b2143d28b7p+14, u"16930.7824852846"},
      {{u"6.3", u"7.1", u"0.35", u"12.5"}, 0x1.ba93628e1762fp+4, u"27.6609826612895"},
      {{u"100", u"90", u"40", u"0"}, 0.0, u"0"},
      {{u"100", u"90", u"-40", u"0"}, -0.0, u"0"},       // a negative zero, shown as 0
      {{u"1e-200", u"1e-200", u"1", u"90"}, 0.0, u"0"},  // underflow is silent
      {{u"1e-200", u"1e-200", u"40", u"90"}, 0.0, u"0"},
      {{u"1e-160", u"1e-160", u"1", u"90"}, 0x0.00000000007e8p-1022, u"9.99988867182683E-321"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(calc_test::Printable(c.texts[0]) + " " + calc_test::Printable(c.texts[1]) + " " +
                 calc_test::Printable(c.texts[2]) + " " + calc_test::Printable(c.texts[3]));
    const PowerInputs in = test_support::ReadInputs(c.texts);
    const double P = ComputePower(in);
    EXPECT_TRUE(SameBits(c.P, P));
    EXPECT_EQ(calc::FormatNumber(P, {}), c.shown);
  }
}

// pi * 180 / 180 in extended is the pi constant, a little above pi, so the
// sine is slightly negative and P is a tiny negative number, not zero. Its
// last digits depend on the processor's sine near pi.
TEST(PowerModel, HalfTurnGivesATinyNegativePower) {
  const double P = ComputePower({100, 90, 40, 180});
  EXPECT_LT(P, -1e-18);
  EXPECT_GT(P, -1e-16);
  const double P360 = ComputePower({100, 90, 40, 360});
  EXPECT_NE(P360, 0.0);
  EXPECT_LT(std::fabs(P360), 1e-15);
}

// The sine instruction gives up from 2^63 on; the sine is then +0 for
// either sign of B, and with Xd zero as well it is an invalid operation.
TEST(PowerModel, AnglesBeyondTheSineRangeGivePositiveZero) {
  const double threshold = 0x1.ca5dc1a63c1f8p+68;  // 5.2846029059076024E20
  // The least double B whose pi * B / 180, as the model takes it, is 2^63.
  calc::WithExtendedPrecision([&] {
    EXPECT_GE(calc::kPi * static_cast<long double>(threshold) / 180.0L, 0x1p63L);
    EXPECT_LT(calc::kPi * static_cast<long double>(std::nextafter(threshold, 0.0)) / 180.0L,
              0x1p63L);
  });
  for (const double B : {threshold, -threshold, 1e300, -kMax}) {
    SCOPED_TRACE(B);
    EXPECT_TRUE(SameBits(0.0, ComputePower({100, 90, 40, B})));
    // n = +0 x (Uc x Eq): its sign is that of the product.
    EXPECT_TRUE(SameBits(-0.0, ComputePower({-100, 90, 40, B})));
    EXPECT_THROW(ComputePower({100, 90, 0, B}), calc::EInvalidOp);
  }
  // One double below, pi * B / 180 stays below 2^63: a sine is taken.
  const double below = std::nextafter(threshold, 0.0);
  EXPECT_NE(ComputePower({100, 90, 40, below}), 0.0);
  EXPECT_NE(ComputePower({100, 90, 40, -below}), 0.0);
  EXPECT_THROW(ComputePower({100, 90, 0, below}), calc::EZeroDivide);
}

TEST(PowerModel, PowerSineOutOfRangeIsPositiveZero) {
  EXPECT_TRUE(SameBits(0.0L, calc::PowerSine(0x1p63L)));
  EXPECT_TRUE(SameBits(0.0L, calc::PowerSine(-0x1p63L)));
  EXPECT_TRUE(SameBits(0.0L, calc::PowerSine(1e4000L)));
  EXPECT_TRUE(SameBits(-0.0L, calc::PowerSine(-0.0L)));
  EXPECT_TRUE(SameBits(1.0L, calc::PowerSine(calc::kPi / 2)));
  const long double below = std::nextafter(0x1p63L, 0.0L);
  EXPECT_NE(calc::PowerSine(below), 0.0L);
  EXPECT_LE(std::fabs(calc::PowerSine(below)), 1.0L);
}

using Outcome = std::variant<double, std::u16string>;  // P, or the failure's message

Outcome Attempt(const PowerInputs& in) {
  try {
    return ComputePower(in);
  } catch (const calc::EMathError& e) {
    return e.Message();
  }
}

TEST(PowerModel, FaultsAtTheirSteps) {
  const std::u16string zero_divide = u"Floating point division by zero";
  const std::u16string invalid = u"Invalid floating point operation";
  const std::u16string overflow = u"Floating point overflow";
  // 5 * 0x1.9999999999999p+1021 lies a quarter unit above the largest
  // double: it rounds down to it, so it is no overflow. The next b rounds up.
  const double b_max = 0x1.9999999999999p+1021;
  const double b_over = 0x1.999999999999ap+1021;
  const struct {
    const char* name;
    PowerInputs in;
    Outcome outcome;
  } cases[] = {
      {"Xd 0", {100, 90, 0, 90}, zero_divide},
      {"Xd -0", {100, 90, -0.0, 90}, zero_divide},
      {"Xd 0, B 180", {100, 90, 0, 180}, zero_divide},  // the sine is not exactly 0
      {"Xd 0, Uc 0", {0, 90, 0, 90}, invalid},
      {"Xd 0, Eq -0", {100, -0.0, 0, 90}, invalid},
      {"Xd 0, B 0", {100, 90, 0, 0}, invalid},
      {"Xd -0, B -0", {100, 90, -0.0, -0.0}, invalid},
      {"Xd 0, products underflow in extended", {1e-300, 1e-300, 0, 90}, zero_divide},
      {"q 1e400", {1e200, 1e200, 1, 90}, overflow},
      {"q -1e400", {-1e200, 1e200, 1, 90}, overflow},
      {"Uc, Eq 1e300", {1e300, 1e300, 40, 90}, overflow},
      {"Xd the smallest subnormal", {1, 1, 0x0.0000000000001p-1022, 90}, overflow},
      {"Xd subnormal, q in range",
       {0x1.79ca10c924223p-67, 1, 0x0.0000000000001p-1022, 90},
       0x1.79ca10c924223p+1007},
      {"q a quarter unit above the largest double", {5, b_max, 1, 90}, kMax},
      {"q above the midpoint", {5, b_over, 1, 90}, overflow},
      {"q the largest double", {kMax, 1, 1, 90}, kMax},
      {"q the largest double, negative", {kMax, 1, -1, 90}, -kMax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome got = Attempt(c.in);
    if (const auto* p = std::get_if<double>(&c.outcome)) {
      ASSERT_TRUE(std::holds_alternative<double>(got))
          << calc::ToUtf8(std::get<std::u16string>(got));
      EXPECT_TRUE(SameBits(*p, std::get<double>(got)));
    } else {
      ASSERT_TRUE(std::holds_alternative<std::u16string>(got)) << std::get<double>(got);
      EXPECT_EQ(calc::ToUtf8(std::get<std::u16string>(got)),
                calc::ToUtf8(std::get<std::u16string>(c.outcome)));
    }
  }
}

TEST(PowerModel, EachFaultHasItsKind) {
  EXPECT_THROW(ComputePower({100, 90, 0, 90}), calc::EZeroDivide);
  EXPECT_THROW(ComputePower({0, 90, 0, 90}), calc::EInvalidOp);
  EXPECT_THROW(ComputePower({1e200, 1e200, 1, 90}), calc::EOverflow);
}

// The curve for P = 225: x from i directly (not by adding steps), y as the
// stored product, with the units in the last place that the rules give.
TEST(CurvePoint, SamplesForTheDefaultPower) {
  const struct {
    int i;
    double x;
    double y;
  } cases[] = {
      {0, 0.0, 0.0},
      {1, 0x1.1df46a2529d39p-7, 0x1.f6a60078e6fd2p+0},    // 0.00872664625997165, 1.96347048713414
      {60, 0x1.0c152382d7366p-1, 0x1.c200000000001p+6},   // 112.50000000000001
      {180, 0x1.921fb54442d18p+0, 0x1.c2p+7},             // 225 exactly
      {300, 0x1.4f1a6c638d03fp+1, 0x1.c1fffffffffffp+6},  // 112.49999999999999
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    const calc::CurveSample s = CurvePoint(c.i, 225);
    EXPECT_TRUE(SameBits(c.x, s.x));
    EXPECT_TRUE(SameBits(c.y, s.y));
  }
  EXPECT_EQ(calc::FormatNumber(CurvePoint(1, 225).x, {}), u"0.00872664625997165");
  EXPECT_EQ(calc::FormatNumber(CurvePoint(1, 225).y, {}), u"1.96347048713414");
  EXPECT_EQ(calc::FormatNumber(CurvePoint(60, 225).x, {}), u"0.523598775598299");
  EXPECT_EQ(calc::FormatNumber(CurvePoint(180, 225).x, {}), u"1.5707963267949");
  EXPECT_EQ(calc::FormatNumber(CurvePoint(300, 225).x, {}), u"2.61799387799149");
  // The last sample: x is the double nearest pi, and y a tiny positive
  // number (225 sin x is 2.755E-14; the processor's sine near pi may differ
  // in its later digits).
  const calc::CurveSample last = CurvePoint(360, 225);
  EXPECT_TRUE(SameBits(0x1.921fb54442d18p+1, last.x));
  EXPECT_EQ(calc::FormatNumber(last.x, {}), u"3.14159265358979");
  EXPECT_GT(last.y, 2.7e-14);
  EXPECT_LT(last.y, 2.9e-14);
}

TEST(CurvePoint, XRunsStrictlyUpFromZeroToPi) {
  double previous = -1;
  for (int i = 0; i < calc::kCurveSampleCount; ++i) {
    const calc::CurveSample s = CurvePoint(i, 225);
    ASSERT_GT(s.x, previous) << "i = " << i;
    ASSERT_LE(std::fabs(s.y), 225.0) << "i = " << i;
    // x does not depend on P.
    ASSERT_TRUE(SameBits(s.x, CurvePoint(i, -3.5).x)) << "i = " << i;
    previous = s.x;
  }
  EXPECT_TRUE(SameBits(0.0, CurvePoint(0, 225).x));
  EXPECT_TRUE(SameBits(3.141592653589793, previous));
}

TEST(CurvePoint, FollowsTheSignAndSizeOfP) {
  EXPECT_TRUE(SameBits(-0x1.c2p+7, CurvePoint(180, -225).y));
  EXPECT_TRUE(SameBits(-0x1.c200000000001p+6, CurvePoint(60, -225).y));
  EXPECT_TRUE(SameBits(0.0, CurvePoint(90, 0.0).y));
  EXPECT_TRUE(SameBits(kMax, CurvePoint(180, kMax).y));
  // Products below the double range become subnormals or zero silently.
  const double tiny = std::numeric_limits<double>::denorm_min();
  EXPECT_TRUE(SameBits(tiny, CurvePoint(180, tiny).y));
  EXPECT_TRUE(SameBits(0.0, CurvePoint(1, tiny).y));
  EXPECT_TRUE(SameBits(-0.0, CurvePoint(1, -tiny).y));
}

}  // namespace
