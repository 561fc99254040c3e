#include "chart/core/chart_model.h"

#include <gtest/gtest.h>

namespace chart {
namespace {

TEST(ChartModelTest, AutomaticRangesSpanAllPointsOfBothSeries) {
  ChartModel model;
  EXPECT_EQ(model.Ranges(), (AxisRanges{0, 0, 0, 0}));  // no points at all
  model.SeriesAt(1).AddPoint(2, 160);
  EXPECT_EQ(model.Ranges(), (AxisRanges{2, 2, 160, 160}));  // an empty series adds nothing
  model.SeriesAt(0).AddPoint(-1, 300);
  model.SeriesAt(0).AddPoint(5, -7);
  model.SeriesAt(1).AddPoint(0.5, 160);
  EXPECT_EQ(model.Ranges(), (AxisRanges{-1, 5, -7, 300}));
}

TEST(ChartModelTest, FixedRangesIgnoreNewPointsUntilRestored) {
  ChartModel model;
  model.SeriesAt(0).AddPoint(0, 0);
  model.SeriesAt(0).AddPoint(1, 1);
  model.FixRanges({0.2, 0.4, 0.1, 0.3});
  model.SeriesAt(0).AddPoint(10, 100);
  EXPECT_FALSE(model.IsAutomatic());
  EXPECT_EQ(model.Ranges(), (AxisRanges{0.2, 0.4, 0.1, 0.3}));
  model.RestoreAutomaticRanges();
  EXPECT_EQ(model.Ranges(), (AxisRanges{0, 10, 0, 100}));
}

}  // namespace
}  // namespace chart
