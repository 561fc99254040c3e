#include "chart/core/chart_model.h"

#include <gtest/gtest.h>

#include "series_points.h"

namespace chart {
namespace {

TEST(ChartModelTest, AutomaticRangesSpanAllPointsOfBothSeries) {
  ChartModel model;
  EXPECT_EQ(model.Ranges(), (AxisRanges{0, 0, 0, 0}));  // no points at all
  testing_support::AddPoint(model.SeriesAt(1), 2, 160);
  EXPECT_EQ(model.Ranges(), (AxisRanges{2, 2, 160, 160}));  // an empty series adds nothing
  testing_support::AddPoint(model.SeriesAt(0), -1, 300);
  testing_support::AddPoint(model.SeriesAt(0), 5, -7);
  testing_support::AddPoint(model.SeriesAt(1), 0.5, 160);
  EXPECT_EQ(model.Ranges(), (AxisRanges{-1, 5, -7, 300}));
}

TEST(ChartModelTest, FixedRangesIgnoreNewPointsUntilRestored) {
  ChartModel model;
  testing_support::AddPoint(model.SeriesAt(0), 0, 0);
  testing_support::AddPoint(model.SeriesAt(0), 1, 1);
  model.FixRanges({0.2, 0.4, 0.1, 0.3});
  testing_support::AddPoint(model.SeriesAt(0), 10, 100);
  EXPECT_FALSE(model.IsAutomatic());
  EXPECT_EQ(model.Ranges(), (AxisRanges{0.2, 0.4, 0.1, 0.3}));
  model.RestoreAutomaticRanges();
  EXPECT_EQ(model.Ranges(), (AxisRanges{0, 10, 0, 100}));
}

}  // namespace
}  // namespace chart
