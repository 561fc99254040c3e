#include "chart/core/polyline_clip.h"

#include <gtest/gtest.h>

#include <vector>

namespace chart {
namespace {

TEST(ClipPolylineTest, CutsSegmentsAtTheBoxAndSplitsRuns) {
  const std::vector<PixelPoint> points = {{0, 0}, {10, 0}, {20, 0}, {20, 40}, {10, 40}, {10, 20}};
  // Box 0 ... 15 x -5 ... 30: the line leaves it at (15, 0) and comes back
  // at (10, 30).
  const auto runs = ClipPolyline(points, 0, -5, 15, 30);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (std::vector<PointF>{{0, 0}, {10, 0}, {15, 0}}));
  EXPECT_EQ(runs[1], (std::vector<PointF>{{10, 30}, {10, 20}}));
}

TEST(ClipPolylineTest, FarAwayPointsGiveCoordinatesAtTheBorder) {
  const std::vector<PixelPoint> points = {{50, -kPixelLimit}, {50, kPixelLimit}, {-kPixelLimit, 0}};
  const auto runs = ClipPolyline(points, 0, 0, 100, 100);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0][0], (PointF{50, 0}));
  EXPECT_EQ(runs[0][1], (PointF{50, 100}));
  ASSERT_EQ(runs[0].size(), 2u);
}

TEST(ClipPolylineTest, SinglePointsAndEmptyLinesDrawNothing) {
  EXPECT_TRUE(ClipPolyline(std::vector<PixelPoint>{}, 0, 0, 10, 10).empty());
  EXPECT_TRUE(ClipPolyline(std::vector<PixelPoint>{{5, 5}}, 0, 0, 10, 10).empty());
  EXPECT_TRUE(ClipPolyline(std::vector<PixelPoint>{{20, 5}, {30, 5}}, 0, 0, 10, 10).empty());
}

}  // namespace
}  // namespace chart
