// Every figure of the analysis against the exact value of its formula on the
// double inputs: the mpmath table (stability_reference.h, textbook forms at
// 512 bits: worked values, A near the level, huge, tiny and subnormal
// amplitudes, both sides of the verdicts' boundaries, random cases), and a
// quadruple-precision reference (quad_reference.h) for randomised cases of
// any seed and for 1,000 accumulated curves. Each test prints the largest
// error per figure.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "calc/float_bits.h"
#include "calc/power_model.h"
#include "calc/test_random.h"
#include "quad_reference.h"
#include "stability/curve_reading.h"
#include "stability/equal_area.h"
#include "stability_reference.h"
#include "ulp_error.h"

namespace {

using calc_test::Hex;
using stability::CurveReading;
using stability::CurveVerdict;
using stability::EqualAreaResult;
using stability::EqualAreaVerdict;
using stability_test::Quad;
using stability_test::UlpError;
using stability_test::UlpTally;

// Every figure of the curve's reading keeps to this: the intermediate
// roundings in extended precision cost well below 0.01 ulp.
constexpr double kCurveBound = 0.51;

std::optional<long double> Extended(const std::optional<Quad>& q) {
  if (!q) return std::nullopt;
  return static_cast<long double>(*q);
}

// Present exactly when the reference has it, and within `bound` ulps of it.
void CheckFigure(const char* name, const std::optional<double>& got,
                 const std::optional<long double>& exact, double bound, UlpTally& tally) {
  ASSERT_EQ(got.has_value(), exact.has_value()) << name;
  if (!got) return;
  const double ulps = UlpError(*got, *exact);
  tally.Add(name, ulps);
  EXPECT_LE(ulps, bound) << name << ": got " << Hex(*got) << ", exact " << Hex(*exact) << ", "
                         << ulps << " ulp";
}

std::string Inputs(std::initializer_list<double> values) {
  std::string text;
  for (const double v : values) text += Hex(v) + " ";
  return text;
}

void CheckCurve(const CurveReading& r, const stability_test::CurveReference& e, UlpTally& tally) {
  EXPECT_EQ(r.verdict, e.verdict);
  CheckFigure("delta0_rad", r.delta0_rad, e.delta0_rad, kCurveBound, tally);
  CheckFigure("delta0_deg", r.delta0_deg, e.delta0_deg, kCurveBound, tally);
  CheckFigure("delta1_rad", r.delta1_rad, e.delta1_rad, kCurveBound, tally);
  CheckFigure("delta1_deg", r.delta1_deg, e.delta1_deg, kCurveBound, tally);
  CheckFigure("sync_per_rad", r.sync_per_rad, e.sync_per_rad, kCurveBound, tally);
  CheckFigure("sync_per_deg", r.sync_per_deg, e.sync_per_deg, kCurveBound, tally);
  CheckFigure("reserve", r.reserve, e.reserve, kCurveBound, tally);
  CheckFigure("margin_percent", r.margin_percent, e.margin_percent, kCurveBound, tally);
}

TEST(Accuracy, CurvesAgainstTheMpmathTable) {
  UlpTally tally;
  for (const auto& e : stability_test::kCurveReferences) {
    SCOPED_TRACE("A, level: " + Inputs({e.amplitude, e.level}));
    CheckCurve(stability::ReadCurve(e.amplitude, e.level), e, tally);
  }
  tally.Print("Largest error of ReadCurve over the mpmath table:");
}

TEST(Accuracy, EqualAreasAgainstTheMpmathTable) {
  UlpTally tally;
  for (const auto& e : stability_test::kEqualAreaReferences) {
    SCOPED_TRACE("A1, A2, A3, level: " + Inputs({e.pre, e.during, e.post, e.level}));
    const EqualAreaResult r = stability::EqualArea(e.pre, e.during, e.post, e.level);
    EXPECT_EQ(r.verdict, e.verdict);
    CheckFigure("delta0_rad", r.delta0_rad, e.delta0_rad, 1, tally);
    CheckFigure("delta0_deg", r.delta0_deg, e.delta0_deg, 1, tally);
    CheckFigure("delta_max_rad", r.delta_max_rad, e.delta_max_rad, 1, tally);
    CheckFigure("delta_max_deg", r.delta_max_deg, e.delta_max_deg, 1, tally);
    CheckFigure("delta_clear_rad", r.delta_clear_rad, e.delta_clear_rad, 1, tally);
    CheckFigure("delta_clear_deg", r.delta_clear_deg, e.delta_clear_deg, 1, tally);
    CheckFigure("area", r.accelerating_area, e.area, 1, tally);
    EXPECT_EQ(r.accelerating_area, r.decelerating_area);
  }
  tally.Print("Largest error of EqualArea over the mpmath table:");
}

void CheckCurveAgainstQuad(double a, double level, UlpTally& tally) {
  const CurveReading r = stability::ReadCurve(a, level);
  const stability_test::QuadCurve q = stability_test::QuadReadCurve(a, level);
  CheckFigure("delta0_rad", r.delta0_rad, Extended(q.delta0_rad), kCurveBound, tally);
  CheckFigure("delta0_deg", r.delta0_deg, Extended(q.delta0_deg), kCurveBound, tally);
  CheckFigure("delta1_rad", r.delta1_rad, Extended(q.delta1_rad), kCurveBound, tally);
  CheckFigure("delta1_deg", r.delta1_deg, Extended(q.delta1_deg), kCurveBound, tally);
  CheckFigure("sync_per_rad", r.sync_per_rad, Extended(q.sync_per_rad), kCurveBound, tally);
  CheckFigure("sync_per_deg", r.sync_per_deg, Extended(q.sync_per_deg), kCurveBound, tally);
  CheckFigure("reserve", r.reserve, Extended(q.reserve), kCurveBound, tally);
  CheckFigure("margin_percent", r.margin_percent, Extended(q.margin_percent), kCurveBound, tally);
}

// Amplitudes from 1e-15 to 1000 times the level above it and below it, at
// every scale the level can have.
TEST(Accuracy, RandomCurvesAgainstQuadruplePrecision) {
  const std::uint64_t seed = calc_test::RandomSeed();
  SCOPED_TRACE(calc_test::SeedNote(seed));
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> scale(-300, 300), above(-15, 3), below(-15, -0.01);
  UlpTally tally;
  for (int i = 0; i < 20000 / calc_test::kRandomScale; ++i) {
    const double level = std::pow(10.0, scale(rng));
    const double a = i % 5 == 4 ? level * (1 - std::pow(10.0, below(rng)))
                                : level * (1 + std::pow(10.0, above(rng)));
    SCOPED_TRACE("A, level: " + Inputs({a, level}));
    CheckCurveAgainstQuad(a, level, tally);
    if (::testing::Test::HasFailure()) break;
  }
  tally.Print("Largest error of ReadCurve over the random curves:");
}

// The slope the read-out shows, A·cos δ, at any angle of the drawn curve
// and beyond it, for amplitudes of every scale: rounded once, as ReadCurve's
// figures are (cos δ first rounded to a double would cost up to one more
// half ulp).
TEST(Accuracy, RandomSlopesAgainstQuadruplePrecision) {
  const std::uint64_t seed = calc_test::RandomSeed();
  SCOPED_TRACE(calc_test::SeedNote(seed));
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> scale(-300, 300), angle(-1, 7);
  UlpTally tally;
  for (int i = 0; i < 20000 / calc_test::kRandomScale; ++i) {
    const double a = std::pow(10.0, scale(rng));
    const double delta = angle(rng);
    SCOPED_TRACE("A, delta: " + Inputs({a, delta}));
    CheckFigure("slope", stability::SlopeAt(a, delta),
                static_cast<long double>(Quad(a) * cosq(delta)), kCurveBound, tally);
    if (::testing::Test::HasFailure()) break;
  }
  tally.Print("Largest error of SlopeAt over the random angles:");
}

// 1,000 plots of (100, 90, 40, B) for B = 0°, 0.36°, ..., 359.64°, with A
// from calc::ComputePower as the program plots them: every verdict but a
// non-positive level, B = 180° included.
TEST(Accuracy, ThousandAccumulatedCurves) {
  constexpr double kLevel = 160;  // the reference line's
  UlpTally tally;
  int crossings = 0;
  for (int k = 0; k < 1000; ++k) {
    const double a = calc::ComputePower({100, 90, 40, 0.36 * k});
    SCOPED_TRACE("plot " + std::to_string(k + 1) + ", A " + Hex(a));
    if (!(a > 0)) {
      EXPECT_EQ(stability::ReadCurve(a, kLevel).verdict, CurveVerdict::kNegative);
      continue;
    }
    CheckCurveAgainstQuad(a, kLevel, tally);
    crossings += a >= kLevel;
  }
  EXPECT_EQ(crossings, 249);
  tally.Print("Largest error of ReadCurve over 1,000 accumulated curves:");
}

// Realistic cases: the level 160 or any positive scale, amplitudes from
// 1.001 to 11 times it, the fault curve from -0.5 to 1 times the post-fault
// one.
TEST(Accuracy, RandomEqualAreasAgainstQuadruplePrecision) {
  const std::uint64_t seed = calc_test::RandomSeed();
  SCOPED_TRACE(calc_test::SeedNote(seed));
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> scale(-200, 200), margin(-3, 1), fault(-0.5, 1);
  UlpTally tally;
  int critical = 0;
  const int count = 20000 / calc_test::kRandomScale;
  for (int i = 0; i < count; ++i) {
    const double level = i % 2 == 0 ? 160 : std::pow(10.0, scale(rng));
    const double pre = level * (1 + std::pow(10.0, margin(rng)));
    const double post = level * (1 + std::pow(10.0, margin(rng)));
    const double during = post * fault(rng);
    SCOPED_TRACE("A1, A2, A3, level: " + Inputs({pre, during, post, level}));
    const EqualAreaResult r = stability::EqualArea(pre, during, post, level);
    const stability_test::QuadEqualArea q =
        stability_test::QuadEqualAreaOf(pre, during, post, level);
    ASSERT_EQ(r.verdict, q.verdict);
    CheckFigure("delta0_rad", r.delta0_rad, static_cast<long double>(q.delta0_rad), 1, tally);
    CheckFigure("delta_max_rad", r.delta_max_rad, static_cast<long double>(q.delta_max_rad), 1,
                tally);
    if (r.verdict != EqualAreaVerdict::kCritical) continue;
    ++critical;
    CheckFigure("delta_clear_rad", r.delta_clear_rad, static_cast<long double>(q.delta_clear_rad),
                1, tally);
    CheckFigure("area", r.accelerating_area, static_cast<long double>(q.area), 1, tally);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(critical, count / 4);
  tally.Print("Largest error of EqualArea over the random cases:");
}

}  // namespace
