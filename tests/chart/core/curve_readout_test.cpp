#include "chart/core/curve_readout.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc/power_model.h"
#include "calc/utf16.h"
#include "plot_click.h"

namespace chart {
namespace {

// One value a pixel on both axes: x 0 ... 100 onto columns 0 ... 100 and
// y 0 ... 100 onto rows 100 ... 0.
const ScaleMap kX(0, 100, 0, 100);
const ScaleMap kY(0, 100, 100, 0);
constexpr PixelBounds kWholePlot{0, 0, 100, 100};

ChartModel ModelOf(std::vector<SeriesPoint> first, std::vector<SeriesPoint> second) {
  ChartModel model;
  for (const SeriesPoint& p : first) testing_support::AddPoint(model.SeriesAt(0), p.x, p.y);
  for (const SeriesPoint& p : second) testing_support::AddPoint(model.SeriesAt(1), p.x, p.y);
  return model;
}

// What plot clicks with these powers store, as the plot command stores them.
ChartModel PlottedModel(std::initializer_list<double> powers) {
  ChartModel model;
  for (const double power : powers) model.AddPlot(testing_support::PlotOf(power));
  return model;
}

// The same points, stored one at a time with no record of the plots.
ChartModel ClickedPoints(std::initializer_list<double> powers) {
  ChartModel model;
  for (const double power : powers) testing_support::AddClick(model, power);
  return model;
}

std::string Describe(const std::optional<StoredPointRef>& point) {
  if (!point) return "none";
  return "series " + std::to_string(point->series) + " index " + std::to_string(point->index);
}

struct NearestCase {
  const char* name;
  std::vector<SeriesPoint> first;
  std::vector<SeriesPoint> second;
  PixelBounds plot;
  PixelPosition pointer;
  std::optional<StoredPointRef> expected;
};

class NearestStoredPointTest : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestStoredPointTest, FindsTheExpectedPoint) {
  const NearestCase& c = GetParam();
  const ChartModel model = ModelOf(c.first, c.second);
  EXPECT_EQ(Describe(NearestStoredPoint(model, kX, kY, c.plot, c.pointer, kReadoutRadius)),
            Describe(c.expected));
}

// Pixel rows are 100 - value: the value 46 lies on row 54.
INSTANTIATE_TEST_SUITE_P(
    Table, NearestStoredPointTest,
    testing::Values(
        NearestCase{"NearerSeriesWins", {{50, 50}}, {{50, 54}}, kWholePlot, {50, 47}, {{1, 0}}},
        NearestCase{
            "NearerSeriesWinsBelow", {{50, 50}}, {{50, 54}}, kWholePlot, {50, 49}, {{0, 0}}},
        NearestCase{
            "EuclideanNotHorizontal", {{40, 50}, {53, 46}}, {}, kWholePlot, {50, 50}, {{0, 1}}},
        NearestCase{
            "TieGoesToTheLaterSeries", {{50, 50}}, {{50, 50}}, kWholePlot, {50, 48}, {{1, 0}}},
        NearestCase{
            "TieGoesToTheLaterPoint", {{48, 50}, {52, 50}}, {}, kWholePlot, {50, 50}, {{0, 1}}},
        NearestCase{
            "TieAcrossSeriesAndSides", {{52, 50}}, {{48, 50}}, kWholePlot, {50, 50}, {{1, 0}}},
        NearestCase{"EqualValuesAtAnAngleGiveTheLastClick",
                    {{50, 50}, {50, 50}, {50, 50}},
                    {},
                    kWholePlot,
                    {51, 50},
                    {{0, 2}}},
        NearestCase{"NearestValueAtAnAngleAbove",
                    {{50, 10}, {50, 60}, {50, 40}, {50, 90}},
                    {},
                    kWholePlot,
                    {50, 44},
                    {{0, 1}}},
        NearestCase{"NearestValueAtAnAngleBelow",
                    {{50, 10}, {50, 60}, {50, 40}, {50, 90}},
                    {},
                    kWholePlot,
                    {50, 52},
                    {{0, 2}}},
        // The angle under the pointer holds nothing near; the next one does.
        NearestCase{"NextAngleToTheRight", {{50, 0}, {55, 50}}, {}, kWholePlot, {50, 50}, {{0, 1}}},
        NearestCase{"NextAngleToTheLeft", {{45, 50}, {50, 0}}, {}, kWholePlot, {50, 50}, {{0, 0}}},
        NearestCase{"AtTheRadius", {{66, 50}}, {}, kWholePlot, {50, 50}, {{0, 0}}},
        NearestCase{"BeyondTheRadius", {{66.5, 50}}, {}, kWholePlot, {50, 50}, std::nullopt},
        NearestCase{
            "BeyondTheRadiusDiagonally", {{62, 62}}, {}, kWholePlot, {50, 50}, std::nullopt},
        NearestCase{"Empty", {}, {}, kWholePlot, {50, 50}, std::nullopt},
        // The plot is columns and rows 10 ... 90: a nearer point outside it
        // is not drawn and not read out.
        NearestCase{"RightOfThePlotNotChosen",
                    {{80, 50}, {95, 50}},
                    {},
                    {10, 10, 90, 90},
                    {89, 50},
                    {{0, 0}}},
        NearestCase{"LeftOfThePlotNotChosen",
                    {{5, 50}, {20, 50}},
                    {},
                    {10, 10, 90, 90},
                    {11, 50},
                    {{0, 1}}},
        NearestCase{"AboveThePlotNotChosen",
                    {{50, 95}, {50, 80}},
                    {},
                    {10, 10, 90, 90},
                    {50, 12},
                    {{0, 1}}},
        NearestCase{
            "BelowThePlotNotChosen", {{50, 5}, {50, 18}}, {}, {10, 10, 90, 90}, {50, 89}, {{0, 1}}},
        NearestCase{
            "PointerRightOfThePlot", {{89, 50}}, {}, {10, 10, 90, 90}, {90.5, 50}, std::nullopt},
        NearestCase{
            "PointerBelowThePlot", {{50, 11}}, {}, {10, 10, 90, 90}, {50, 90.5}, std::nullopt},
        NearestCase{"PointerOnTheCorner", {{89, 11}}, {}, {10, 10, 90, 90}, {90, 90}, {{0, 0}}},
        NearestCase{"OnlyOutsideNothing", {{95, 50}}, {}, {10, 10, 90, 90}, {89, 50}, std::nullopt},
        // Points are drawn at their rounded pixel: 90.4 on column 90 is
        // inside, 90.5 on column 91 outside.
        NearestCase{
            "RoundedOntoTheEdgeIsInside", {{90.4, 50}}, {}, {10, 10, 90, 90}, {89, 50}, {{0, 0}}},
        NearestCase{"RoundedPastTheEdgeIsOutside",
                    {{90.5, 50}},
                    {},
                    {10, 10, 90, 90},
                    {89, 50},
                    std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The search with the widget's maps and many clicks at one angle: the
// value nearest to the pointer's row wins among the clicks.
TEST(NearestStoredPointManyClicksTest, ChoosesTheNearestOfOneAngle) {
  ChartModel model;
  for (int k = 0; k < 1000; ++k)
    testing_support::AddPoint(model.SeriesAt(0), 50, k % 2 == 0 ? k / 10.0 : 99 - k / 10.0);
  ASSERT_EQ(ValuesAt(model.SeriesAt(0), 50).count, 1000u);
  const auto point =
      NearestStoredPoint(model, kX, kY, kWholePlot, {50.5, 100 - 33.04}, kReadoutRadius);
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(model.SeriesAt(0).Y(point->index), 33.0);
}

// The pointer's row maps to a value between two doubles; a stored value
// that is the upper of the two, a hair above the pointer, is the nearest
// point and must be found, with a point far below at the same angle.
TEST(NearestStoredPointManyClicksTest, FindsAValueJustAboveThePointersRow) {
  const ScaleMap y(0, 100, 300, 0);  // three rows a value
  const double row = std::nextafter(201.0, 202.0);
  const long double exact = y.InvTransformExtended(row);
  const auto rounded = static_cast<double>(exact);
  ASSERT_NE(static_cast<long double>(rounded), exact) << "the row's value must lie between doubles";
  const double just_above = rounded > exact ? rounded : std::nextafter(rounded, HUGE_VAL);
  ChartModel model;
  testing_support::AddPoint(model.SeriesAt(0), 50, 20);
  testing_support::AddPoint(model.SeriesAt(0), 50, just_above);
  const auto point = NearestStoredPoint(model, kX, y, {0, 0, 100, 300}, {50, row}, kReadoutRadius);
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(model.SeriesAt(0).Y(point->index), just_above);
}

// Both series searched in full by a plain loop, with the same rule, on data
// with many points per angle and a plot smaller than the maps.
TEST(NearestStoredPointOracleTest, AgreesWithASearchOfEveryPoint) {
  std::mt19937_64 random(20240907);
  std::uniform_real_distribution<double> coordinate(-10, 110);
  std::uniform_int_distribution<int> angle(0, 60);
  ChartModel model;
  for (int s = 0; s < ChartModel::kSeriesCount; ++s) {
    for (int i = 0; i < 3000; ++i) {
      // Half the points on 61 shared angles, half anywhere.
      const double x = i % 2 == 0 ? angle(random) * 1.7 : coordinate(random);
      testing_support::AddPoint(model.SeriesAt(s), x, coordinate(random));
    }
  }
  const PixelBounds plot{10, 5, 90, 95};
  const auto brute_force = [&](PixelPosition pointer, double radius) {
    std::optional<StoredPointRef> best;
    double best_distance = 0;
    const auto inside = [](double p, std::int64_t low, std::int64_t high) {
      return p >= static_cast<double>(low) && p <= static_cast<double>(high);
    };
    if (!inside(pointer.x, plot.left, plot.right) || !inside(pointer.y, plot.top, plot.bottom)) {
      return best;
    }
    for (int s = 0; s < ChartModel::kSeriesCount; ++s) {
      const Series& series = model.SeriesAt(s);
      for (std::size_t i = 0; i < series.Count(); ++i) {
        const std::int64_t column = kX.Pixel(series.X(i));
        const std::int64_t row = kY.Pixel(series.Y(i));
        if (column < plot.left || column > plot.right || row < plot.top || row > plot.bottom) {
          continue;
        }
        const double d = std::hypot(kX.Transform(series.X(i)) - pointer.x,
                                    kY.Transform(series.Y(i)) - pointer.y);
        if (d > radius) continue;
        if (!best || d <= best_distance) {  // later series, later point on a tie
          best = StoredPointRef{s, i};
          best_distance = d;
        }
      }
    }
    return best;
  };
  std::uniform_real_distribution<double> position(0, 100);
  int found = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    const PixelPosition pointer{position(random), position(random)};
    const double radius = trial % 4 == 0 ? 60 : trial % 4 == 1 ? 2 : kReadoutRadius;
    const auto expected = brute_force(pointer, radius);
    found += expected.has_value() ? 1 : 0;
    ASSERT_EQ(Describe(NearestStoredPoint(model, kX, kY, plot, pointer, radius)),
              Describe(expected))
        << "trial " << trial << " pointer " << pointer.x << ", " << pointer.y << " radius "
        << radius;
  }
  EXPECT_GT(found, 1000);  // the table is not just "none"
}

// An axis range of one value (a chart of only the line at 160) puts every
// value on the middle row: the last point of the angle is the one on top.
TEST(NearestStoredPointTest, FlatValueMapTakesTheLastPointOfTheAngle) {
  const ChartModel model = ModelOf({}, {{50, 160}, {50, 160}, {50, 160}});
  const ScaleMap flat(160, 160, 100, 0);
  const auto point = NearestStoredPoint(model, kX, flat, kWholePlot, {50, 45}, kReadoutRadius);
  EXPECT_EQ(Describe(point), Describe(StoredPointRef{1, 2}));
}

TEST(ValuesAtTest, CountsTheValuesOfExactlyThatAngle) {
  const ChartModel model = ModelOf({{1, 5}, {2, 7}, {2, -3}, {2, 7.5}, {3, 0}}, {});
  const ValuesAtAngle at_two = ValuesAt(model.SeriesAt(0), 2);
  EXPECT_EQ(at_two.count, 3u);
  EXPECT_EQ(at_two.lowest, -3);
  EXPECT_EQ(at_two.highest, 7.5);
  EXPECT_EQ(ValuesAt(model.SeriesAt(0), 3).count, 1u);
  EXPECT_EQ(ValuesAt(model.SeriesAt(0), std::nextafter(2.0, 3.0)).count, 0u);
  EXPECT_EQ(ValuesAt(model.SeriesAt(1), 2).count, 0u);
}

TEST(ValuesAtTest, NegativeAndPositiveZeroAreOneAngle) {
  const ChartModel model = ModelOf({{0.0, 1}, {-0.0, 2}}, {});
  EXPECT_EQ(ValuesAt(model.SeriesAt(0), -0.0).count, 2u);
  EXPECT_EQ(ValuesAt(model.SeriesAt(0), 0.0).count, 2u);
}

TEST(DegreesTest, TheMiddleSampleIsNinetyDegrees) {
  const double x = calc::CurvePoint(180, 225).x;
  ASSERT_EQ(x, 0x1.921fb54442d18p0);  // pi / 2 rounded to double
  EXPECT_EQ(Degrees(x), 90.0);
  EXPECT_EQ(Degrees(-x), -90.0);
}

TEST(DegreesTest, BeyondTheDoubleRangeIsInfinite) {
  EXPECT_TRUE(std::isfinite(Degrees(DBL_MAX / 180)));
  EXPECT_EQ(Degrees(1e307), HUGE_VAL);
  EXPECT_EQ(Degrees(-DBL_MAX), -HUGE_VAL);
}

struct TextCase {
  const char* name;
  ChartModel model;
  StoredPointRef point;
  std::u16string expected;
  double level = kReferenceLevel;
};

class ReadoutTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ReadoutTextTest, WritesTheExpectedText) {
  const TextCase& c = GetParam();
  EXPECT_EQ(calc::ToUtf8(ReadoutText(c.model, c.point, c.level)), calc::ToUtf8(c.expected));
}

ChartModel WithSeparators(ChartModel model, char32_t decimal, char32_t thousands) {
  model.SetSeparators({decimal, thousands});
  return model;
}

// After k clicks each series holds k points per sample, in click order:
// sample i of click c is at index i * k + c.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadoutTextTest,
    testing::Values(
        // Plots: the point's curve, read against the level.
        TextCase{"PlotAtThePeak",
                 PlottedModel({225}),
                 {0, 180},
                 u"P·sin x\nx = 1.5707963267949 рад = 90°\ny = 225\nкривая 1 из 1, Pmax = 225\n"
                 u"P − Pт = 65\ndP/dδ = 1.37772764904077E-14, устойчивая ветвь"},
        TextCase{"SecondOfThreePlots",
                 PlottedModel({225, 112.5, 300}),
                 {0, 180 * 3 + 1},
                 u"P·sin x\nx = 1.5707963267949 рад = 90°\ny = 112.5\n"
                 u"кривая 2 из 3, Pmax = 112.5\nP − Pт = -47.5\n"
                 u"dP/dδ = 6.88863824520386E-15, устойчивая ветвь\n3 значения от 112.5 до 300"},
        TextCase{"FallingSideIsTheUnstableBranch",
                 PlottedModel({225}),
                 {0, 270},
                 u"P·sin x\nx = 2.35619449019234 рад = 135°\ny = 159.099025766973\n"
                 u"кривая 1 из 1, Pmax = 225\nP − Pт = -0.900974233026801\n"
                 u"dP/dδ = -159.099025766973, неустойчивая ветвь"},
        TextCase{"ALevelOfTheUsersOwn",
                 PlottedModel({225}),
                 {0, 180},
                 u"P·sin x\nx = 1.5707963267949 рад = 90°\ny = 225\nкривая 1 из 1, Pmax = 225\n"
                 u"P − Pт = 125\ndP/dδ = 1.37772764904077E-14, устойчивая ветвь",
                 100},
        // A plot of no power (B = 0) is flat: its slope is 0 everywhere.
        TextCase{"FlatCurveIsAllTop",
                 PlottedModel({0}),
                 {0, 90},
                 u"P·sin x\nx = 0.785398163397448 рад = 45°\ny = 0\nкривая 1 из 1, Pmax = 0\n"
                 u"P − Pт = -160\ndP/dδ = 0, вершина"},
        TextCase{"PlotWithADecimalComma",
                 WithSeparators(PlottedModel({112.5}), U',', U' '),
                 {0, 90},
                 u"P·sin x\nx = 0,785398163397448 рад = 45°\ny = 79,5495128834866\n"
                 u"кривая 1 из 1, Pmax = 112,5\nP − Pт = -80,4504871165134\n"
                 u"dP/dδ = 79,5495128834866, устойчивая ветвь"},
        TextCase{"ReferenceLineOfAPlot",
                 PlottedModel({225}),
                 {1, 90},
                 u"опорная линия 160\nx = 0.785398163397448 рад = 45°\ny = 160"},
        // Points that no plot added: the point alone.
        TextCase{"PeakOfOneClick",
                 ClickedPoints({225}),
                 {0, 180},
                 u"P·sin x\nx = 1.5707963267949 рад = 90°\ny = 225"},
        TextCase{"HalfADegree",
                 ClickedPoints({225}),
                 {0, 1},
                 u"P·sin x\nx = 0.00872664625997165 рад = 0.5°\ny = 1.96347048713414"},
        TextCase{"ReferenceLine",
                 ClickedPoints({225}),
                 {1, 90},
                 u"опорная линия 160\nx = 0.785398163397448 рад = 45°\ny = 160"},
        TextCase{"ThreeClicksAtThePeak",
                 ClickedPoints({225, 112.5, 300}),
                 {0, 180 * 3 + 1},
                 u"P·sin x\nx = 1.5707963267949 рад = 90°\ny = 112.5\n"
                 u"3 значения от 112.5 до 300"},
        TextCase{"ThreeClicksOnTheLine",
                 ClickedPoints({225, 112.5, 300}),
                 {1, 90 * 3 + 2},
                 u"опорная линия 160\nx = 0.785398163397448 рад = 45°\ny = 160\n"
                 u"3 значения, все 160"},
        TextCase{"DecimalComma",
                 WithSeparators(ClickedPoints({225, 112.5}), U',', U'\u00A0'),
                 {0, 90 * 2},
                 u"P·sin x\nx = 0,785398163397448 рад = 45°\ny = 159,099025766973\n"
                 u"2 значения от 79,5495128834866 до 159,099025766973"},
        TextCase{"DecimalPointWithCommaThousands",
                 WithSeparators(ClickedPoints({225, 112.5}), U'.', U','),
                 {0, 90 * 2 + 1},
                 u"P·sin x\nx = 0.785398163397448 рад = 45°\ny = 79.5495128834866\n"
                 u"2 значения от 79.5495128834866 до 159.099025766973"},
        TextCase{"ArabicDecimalSeparator",
                 WithSeparators(ClickedPoints({112.5}), U'\u066B', U'\u066C'),
                 {0, 180},
                 u"P·sin x\nx = 1\u066B5707963267949 рад = 90°\ny = 112\u066B5"},
        // x * 180 / pi; x / pi * 180 rounds to ...805
        TextCase{"DegreesMultiplyBeforeDividing",
                 ModelOf({{0.033420785928059908, 1}}, {}),
                 {0, 0},
                 u"P·sin x\nx = 0.0334207859280599 рад = 1.91486998168804°\ny = 1"},
        TextCase{"DegreesBeyondTheDoubleRangeLeftOut",
                 ModelOf({{1e307, -0.0}}, {}),
                 {0, 0},
                 u"P·sin x\nx = 1E307 рад\ny = 0"},
        TextCase{"ManyClicksCountInFull",
                 [] {
                   ChartModel model;
                   for (int k = 0; k < 12345; ++k)
                     testing_support::AddPoint(model.SeriesAt(0), 1, k * 0.25);
                   return model;
                 }(),
                 {0, 7},
                 u"P·sin x\nx = 1 рад = 57.2957795130823°\ny = 1.75\n"
                 u"12345 значений от 0 до 3086"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chart
