#include "chart/core/axis_scale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "chart/core/scale_map.h"
#include "support/scale_map_values.h"

namespace chart {
namespace {

using test_support::InvTransform;

struct NiceStepCase {
  const char* name;
  double min_step;
  double step;
};

class NiceStepTest : public testing::TestWithParam<NiceStepCase> {};

TEST_P(NiceStepTest, SmallestOneTwoOrFiveTimesAPowerOfTen) {
  EXPECT_DOUBLE_EQ(NiceStepAtLeast(GetParam().min_step), GetParam().step) << GetParam().min_step;
}

INSTANTIATE_TEST_SUITE_P(Table, NiceStepTest,
                         testing::Values(NiceStepCase{"UpToTwoTens", 11.8, 20},
                                         NiceStepCase{"UpToTwoTenths", 0.13, 0.2},
                                         NiceStepCase{"FiveItself", 5, 5},
                                         NiceStepCase{"OneItself", 1, 1},
                                         NiceStepCase{"OneTenthItself", 0.1, 0.1},
                                         NiceStepCase{"UpToTheNextDecade", 7, 10},
                                         NiceStepCase{"UpToFiveHundredThousand", 3e5, 5e5},
                                         NiceStepCase{"TinyPowerItself", 1e-7, 1e-7},
                                         NiceStepCase{"JustAboveTwoGoesToFive", 2.0001, 5},
                                         NiceStepCase{"HundredItself", 100, 100},
                                         NiceStepCase{"HugePowerItself", 1e300, 1e300},
                                         NiceStepCase{"UpToOneThousandth", 0.0009, 0.001}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NextNiceStepTest, GoesOneTwoFiveThenTheNextDecade) {
  EXPECT_DOUBLE_EQ(NextNiceStep(1), 2);
  EXPECT_DOUBLE_EQ(NextNiceStep(2), 5);
  EXPECT_DOUBLE_EQ(NextNiceStep(0.5), 1);
}

TEST(AxisTickValuesTest, MultiplesOfTheStepInsideTheRange) {
  std::vector<double> expected;
  for (int k = 0; k <= 11; ++k) expected.push_back(20.0 * k);
  EXPECT_EQ(AxisTickValues(0, 225, 20), expected);
  EXPECT_EQ(AxisTickValues(-1, 1, 0.5), (std::vector<double>{-1, -0.5, 0, 0.5, 1}));
  EXPECT_EQ(AxisTickValues(0.1, 0.35, 0.1).size(), 3u);
  // A bound a hair below a multiple still shows it.
  EXPECT_EQ(AxisTickValues(0, 0.9999999999, 0.2).back(), 1.0);
}

TEST(AxisTickValuesTest, OneValueRangeGivesThatValue) {
  EXPECT_EQ(AxisTickValues(0, 0, 1), std::vector<double>{0});
  EXPECT_EQ(AxisTickValues(160, 160, 1), std::vector<double>{160});
}

TEST(AxisTickValuesTest, TooManyTicksGiveNone) {
  EXPECT_TRUE(AxisTickValues(0, 1e9, 1).empty());
  EXPECT_TRUE(AxisTickValues(0, 1, 0).empty());
}

// Regression: about 4e19 steps from zero (beyond 2^64, where k + 1 == k in
// extended precision) counting by k never ended.
TEST(AxisTickValuesTest, EndsFarFromZero) {
  const double min = 1e31;
  const double max = std::nextafter(min, 2 * min);  // one ulp, 2^50, above
  const std::vector<double> ticks = AxisTickValues(min, max, 2.5e11);
  EXPECT_GT(ticks.size(), 4000u);  // 2^50 / 2.5e11
  EXPECT_LE(ticks.size(), static_cast<std::size_t>(kMaxTicks));
}

TEST(ScaleMapTest, MapsBothWays) {
  const ScaleMap y(0, 225, 400, 40);
  EXPECT_DOUBLE_EQ(y.Transform(0), 400);
  EXPECT_DOUBLE_EQ(y.Transform(225), 40);
  EXPECT_DOUBLE_EQ(y.Transform(112.5), 220);
  EXPECT_DOUBLE_EQ(InvTransform(y, 220), 112.5);
  EXPECT_EQ(y.Pixel(160), 144);  // 400 - 160 * 1.6
}

TEST(ScaleMapTest, OneValueRangeMapsToTheMiddle) {
  const ScaleMap x(0, 0, 100, 301);
  EXPECT_DOUBLE_EQ(x.Transform(0), 200.5);
  EXPECT_DOUBLE_EQ(x.Transform(5), 200.5);
  EXPECT_EQ(InvTransform(x, 250), 0);
}

TEST(ScaleMapTest, ExtremeRangesNeitherOverflowNorLeaveThePixelLimit) {
  const ScaleMap m(-1.7e308, 1.7e308, 0, 1000);
  EXPECT_DOUBLE_EQ(m.Transform(0), 500);
  EXPECT_DOUBLE_EQ(m.Transform(1.7e308), 1000);
  const ScaleMap zoomed(0, 1e-300, 0, 1000);
  EXPECT_EQ(zoomed.Pixel(1), kPixelLimit);
  EXPECT_EQ(zoomed.Pixel(-1), -kPixelLimit);
}

// Positions and values beyond the double range are cut at its edge, and
// distances across it are exact in extended precision.
TEST(ScaleMapTest, NothingBeyondTheDoubleRange) {
  const ScaleMap tiny(0, 0x1p-1074, 0, 1000);  // one subnormal step on 1000 pixels
  EXPECT_EQ(tiny.Transform(DBL_MAX), DBL_MAX);
  EXPECT_EQ(tiny.Transform(-DBL_MAX), -DBL_MAX);
  EXPECT_EQ(tiny.Pixel(DBL_MAX), kPixelLimit);

  const ScaleMap y(-1.7e308, 1.7e308, 400, 40);
  EXPECT_EQ(InvTransform(y, -1000), DBL_MAX);
  EXPECT_EQ(InvTransform(y, 2000), -DBL_MAX);
  EXPECT_GT(y.InvTransformExtended(-1000), static_cast<long double>(DBL_MAX));
  EXPECT_EQ(y.ValueDistance(400, 40), 2 * static_cast<long double>(1.7e308));
  EXPECT_EQ(y.ValueDistance(40, 400), -2 * static_cast<long double>(1.7e308));
  EXPECT_EQ(ScaleMap(160, 160, 400, 40).ValueDistance(400, 40), 0);
}

// Beyond 1e308 no nice step is a double.
TEST(NiceStepTest, InfiniteBeyondTheLargestNiceStep) {
  EXPECT_EQ(NiceStepAtLeast(kLargestNiceStep), 1e308);
  EXPECT_EQ(NiceStepAtLeast(1.5e308), HUGE_VAL);
  EXPECT_EQ(NiceStepAtLeast(HUGE_VAL), HUGE_VAL);
  EXPECT_EQ(NextNiceStep(1e308), HUGE_VAL);
  EXPECT_TRUE(AxisTickValues(-1, 1, HUGE_VAL).empty());
}

// Near DBL_MAX the multiples stay doubles.
TEST(AxisTickValuesTest, MultiplesAtTheEdgeOfTheDoubleRange) {
  EXPECT_EQ(AxisTickValues(-DBL_MAX, DBL_MAX, 1e308), (std::vector<double>{-1e308, 0, 1e308}));
}

}  // namespace
}  // namespace chart
