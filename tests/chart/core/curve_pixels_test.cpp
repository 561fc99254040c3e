#include "chart/core/curve_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace chart {
namespace {

// One value a pixel on both axes: x 0 ... 100 onto columns 0 ... 100 and
// y 0 ... 100 onto rows 100 ... 0.
const ScaleMap kX(0, 100, 0, 100);
const ScaleMap kY(0, 100, 100, 0);

// 20,000 points at random over -20 ... 120 on both axes, x ascending.
struct RandomPoints {
  std::vector<double> xs;
  std::vector<double> ys;
};
RandomPoints ManyRandomPoints(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> value(-20, 120);
  RandomPoints points{std::vector<double>(20000), std::vector<double>(20000)};
  for (double& x : points.xs) x = value(random);
  std::sort(points.xs.begin(), points.xs.end());
  for (double& y : points.ys) y = value(random);
  return points;
}

// The lowest and highest row a polyline reaches in each column within the
// pen's reach of 0 ... 100.
struct Rows {
  std::int64_t low = INT64_MAX;
  std::int64_t high = INT64_MIN;
};
std::map<std::int64_t, Rows> RowsByColumn(const std::vector<PixelPoint>& points, int pen) {
  std::map<std::int64_t, Rows> rows;
  for (const PixelPoint& p : points) {
    if (p.x < -pen || p.x > 100 + pen) continue;
    Rows& r = rows[p.x];
    r.low = std::min(r.low, p.y);
    r.high = std::max(r.high, p.y);
  }
  return rows;
}

void ExpectSameRows(const std::map<std::int64_t, Rows>& actual,
                    const std::map<std::int64_t, Rows>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [x, rows] : expected) {
    EXPECT_EQ(actual.at(x).low, rows.low) << x;
    EXPECT_EQ(actual.at(x).high, rows.high) << x;
  }
}

TEST(CurvePixelsTest, SkipsAPointOnThePixelOfThePointBefore) {
  const std::vector<double> xs = {0, 0.2, 1, 1.4, 1.6, 3};
  const std::vector<double> ys = {0, 0.3, 5, 5.2, 5, 5};
  const std::vector<PixelPoint> expected = {{0, 100}, {1, 95}, {2, 95}, {3, 95}};
  EXPECT_EQ(CurvePixels(xs, ys, kX, kY, 0, 100, 2, false), expected);
  EXPECT_EQ(CurvePixels(xs, ys, kX, kY, 0, 100, 2, true), expected);
}

TEST(CurvePixelsTest, KeepsFirstLowestHighestAndLastOfAColumn) {
  // Column 10 holds y 50, 20, 90, 10, 60, 40 (rows 50, 80, 10, 90, 40, 60).
  const std::vector<double> xs = {9, 10, 10, 10.1, 10.2, 10.3, 10.4, 11};
  const std::vector<double> ys = {0, 50, 20, 90, 10, 60, 40, 0};
  const std::vector<PixelPoint> filtered = CurvePixels(xs, ys, kX, kY, 0, 100, 2, true);
  const std::vector<PixelPoint> expected = {{9, 100}, {10, 50}, {10, 90},
                                            {10, 10}, {10, 60}, {11, 100}};
  EXPECT_EQ(filtered, expected);
}

// Per column, the filtered polyline covers the same rows as the full one and
// enters and leaves the column at the same pixels, within the reach of the
// pen: 2 pixels as designed, 4 at 200 %, 6 at 300 %.
class FilteredPolylineTest : public testing::TestWithParam<int> {};

TEST_P(FilteredPolylineTest, CoversTheSameColumnsAndRowsWithinThePensReach) {
  const int pen = GetParam();
  const auto [xs, ys] = ManyRandomPoints(4);
  const std::vector<PixelPoint> full = CurvePixels(xs, ys, kX, kY, 0, 100, pen, false);
  const std::vector<PixelPoint> filtered = CurvePixels(xs, ys, kX, kY, 0, 100, pen, true);
  // Columns -pen ... 100 + pen keep at most four points each, the two sides
  // beyond them four each.
  EXPECT_LE(filtered.size(), static_cast<std::size_t>(101 + 2 * pen) * 4 + 8);
  ExpectSameRows(RowsByColumn(filtered, pen), RowsByColumn(full, pen));
  // The pixels where the polyline crosses from one column to the next.
  const auto crossings = [](const std::vector<PixelPoint>& points) {
    std::vector<std::pair<PixelPoint, PixelPoint>> result;
    for (std::size_t i = 1; i < points.size(); ++i) {
      if (points[i].x != points[i - 1].x) result.emplace_back(points[i - 1], points[i]);
    }
    return result;
  };
  const auto full_crossings = crossings(full);
  const auto filtered_crossings = crossings(filtered);
  // Beyond the columns -pen ... 100 + pen the filter keeps only a few points.
  const auto visible = [pen](const auto& crossing) {
    return crossing.first.x >= -pen && crossing.second.x <= 100 + pen;
  };
  std::vector<std::pair<PixelPoint, PixelPoint>> a;
  std::vector<std::pair<PixelPoint, PixelPoint>> b;
  std::copy_if(full_crossings.begin(), full_crossings.end(), std::back_inserter(a), visible);
  std::copy_if(filtered_crossings.begin(), filtered_crossings.end(), std::back_inserter(b),
               visible);
  EXPECT_EQ(a, b);
}

INSTANTIATE_TEST_SUITE_P(Pens, FilteredPolylineTest, testing::Values(2, 4, 6),
                         [](const auto& info) { return std::to_string(info.param) + "Pixels"; });

// The exact points keep the same points of a column as the pixels do, in
// stored order and at their unrounded positions.
TEST(CurvePointsTest, KeepsFirstLowestHighestAndLastOfAColumnAtTheirExactPositions) {
  // Column 10 holds y 50, 20, 90, 10, 60, 40: the first lowest is 10 (at
  // 10.2), the first highest 90 (at 10.1).
  const std::vector<double> xs = {9, 10, 10, 10.1, 10.2, 10.3, 10.4, 11};
  const std::vector<double> ys = {0, 50, 20, 90, 10, 60, 40, 0};
  const auto at = [](double x, double y) { return PointF{kX.Transform(x), kY.Transform(y)}; };
  const std::vector<PointF> expected = {at(9, 0),     at(10, 50),   at(10.1, 90),
                                        at(10.2, 10), at(10.4, 40), at(11, 0)};
  EXPECT_EQ(CurvePoints(xs, ys, kX, kY, 0, 100, 2), expected);
  EXPECT_NE(expected[2].x, 10);  // not on the column's pixel
}

// On many random points: every exact point is a stored point at its
// unrounded position, in stored order, and rounded to pixels they cover the
// rows of each column that the whole-pixel polyline covers.
TEST(CurvePointsTest, AreStoredPointsCoveringTheRowsOfTheWholePixelPolyline) {
  const auto [xs, ys] = ManyRandomPoints(5);
  const int pen = 2;
  const std::vector<PointF> exact = CurvePoints(xs, ys, kX, kY, 0, 100, pen);
  EXPECT_LE(exact.size(), static_cast<std::size_t>(101 + 2 * pen) * 4 + 8);

  std::size_t next = 0;  // the stored point after the one last matched
  std::vector<PixelPoint> rounded;
  for (const PointF& p : exact) {
    while (next < xs.size() && !(kX.Transform(xs[next]) == p.x && kY.Transform(ys[next]) == p.y)) {
      ++next;
    }
    ASSERT_LT(next, xs.size()) << "(" << p.x << ", " << p.y << ") is no stored point in order";
    ++next;
    rounded.push_back({ScaleMap::RoundPixel(p.x), ScaleMap::RoundPixel(p.y)});
  }
  ExpectSameRows(RowsByColumn(rounded, pen),
                 RowsByColumn(CurvePixels(xs, ys, kX, kY, 0, 100, pen, true), pen));
}

TEST(CurvePixelsTest, PointsFarOutsideCollapseToAFewAtTheirOwnPixels) {
  std::vector<double> xs;
  std::vector<double> ys;
  for (int i = 0; i < 1000; ++i) {
    xs.push_back(-1000 + i * 0.5);  // columns -1000 ... -500.5, all far left
    ys.push_back(i % 7);
  }
  xs.push_back(50);
  ys.push_back(50);
  const std::vector<PixelPoint> filtered = CurvePixels(xs, ys, kX, kY, 0, 100, 2, true);
  // First (-1000, row 100), highest (i = 6: -997, row 94), last (i = 999:
  // -500.5 rounds to -501, row 95), then the visible point.
  const std::vector<PixelPoint> expected = {{-1000, 100}, {-997, 94}, {-501, 95}, {50, 50}};
  EXPECT_EQ(filtered, expected);
}

}  // namespace
}  // namespace chart
