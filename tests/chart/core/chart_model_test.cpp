#include "chart/core/chart_model.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "calc/power_model.h"
#include "plot_click.h"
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

// A plot stores what a plot click of the window stores, point for point
// (one AddPoint per point in the command's order), and its record.
TEST(ChartModelPlotTest, StoresTheClicksPointsAndItsRecord) {
  ChartModel plotted;
  ChartModel clicked;
  for (double amplitude : {225.0, 100.0, -3.5}) {
    plotted.AddPlot(PlotRun({u"100", u"90", u"40", u"90"}, {100, 90, 40, 90}, amplitude));
    testing_support::AddClick(clicked, amplitude);
  }
  for (int s = 0; s < ChartModel::kSeriesCount; ++s) {
    const Series& a = plotted.SeriesAt(s);
    const Series& b = clicked.SeriesAt(s);
    ASSERT_EQ(a.Count(), b.Count());
    for (std::size_t i = 0; i < a.Count(); ++i) {
      ASSERT_EQ(a.X(i), b.X(i)) << s << ' ' << i;
      ASSERT_EQ(a.Y(i), b.Y(i)) << s << ' ' << i;
    }
  }
  ASSERT_EQ(plotted.Plots().size(), 3u);
  EXPECT_EQ(plotted.Plots()[1].Amplitude(), 100.0);
  EXPECT_EQ(plotted.Plots()[2].Amplitude(), -3.5);
  EXPECT_EQ(plotted.Plots()[0].Text(calc::PowerField::kXd), u"40");
}

// After n plots the points at one angle are the plots' in plot order, so
// point i is plot i % n + 1's: its value is that plot's curve at its angle.
TEST(ChartModelPlotTest, EveryPointOfTheCurveKnowsItsPlot) {
  const double amplitudes[] = {225, 300, 0.5, 225, -10};
  ChartModel model;
  for (double a : amplitudes) model.AddPlot(testing_support::PlotOf(a));
  const Series& curve = model.SeriesAt(kCurveSeries);
  ASSERT_EQ(curve.Count(), std::size(amplitudes) * calc::kCurveSampleCount);
  for (std::size_t i = 0; i < curve.Count(); ++i) {
    const std::size_t plot = model.PlotOfCurvePoint(i);
    ASSERT_GE(plot, 1u);
    ASSERT_LE(plot, std::size(amplitudes));
    const calc::CurveSample expected =
        calc::CurvePoint(static_cast<int>(i / std::size(amplitudes)), amplitudes[plot - 1]);
    ASSERT_EQ(curve.X(i), expected.x) << i;
    ASSERT_EQ(curve.Y(i), expected.y) << i;
  }
}

// Points that came without a plot belong to none, and then no point can
// be told apart by plot any more.
TEST(ChartModelPlotTest, PointsWithoutAPlotBelongToNone) {
  ChartModel model;
  EXPECT_EQ(model.PlotOfCurvePoint(0), 0u);
  testing_support::AddClick(model, 225);
  EXPECT_EQ(model.PlotOfCurvePoint(0), 0u);
  model.AddPlot(testing_support::PlotOf(100));
  EXPECT_EQ(model.PlotOfCurvePoint(0), 0u);
  EXPECT_EQ(model.PlotOfCurvePoint(721), 0u);
}

// A click repeated on the same fields keeps one copy of each text, however
// long; a text that changed is stored anew.
TEST(ChartModelPlotTest, RepeatedTextsAreStoredOnce) {
  const std::u16string long_text = std::u16string(100'000, u' ') + u"100";
  ChartModel model;
  model.AddPlot(PlotRun({long_text, u"90", u"40", u"90"}, {100, 90, 40, 90}, 225));
  model.AddPlot(PlotRun({long_text, u"90", u"40", u"90"}, {100, 90, 40, 90}, 225));
  model.AddPlot(PlotRun({long_text, u"90", u"50", u"90"}, {100, 90, 50, 90}, 180));
  const auto first = model.Plots()[0].Text(calc::PowerField::kUc);
  EXPECT_EQ(model.Plots()[1].Text(calc::PowerField::kUc).data(), first.data());
  EXPECT_EQ(model.Plots()[2].Text(calc::PowerField::kUc).data(), first.data());
  EXPECT_EQ(model.Plots()[2].Text(calc::PowerField::kXd), u"50");
  EXPECT_NE(model.Plots()[2].Text(calc::PowerField::kXd).data(),
            model.Plots()[1].Text(calc::PowerField::kXd).data());
  EXPECT_EQ(model.Plots()[1].Text(calc::PowerField::kXd), u"40");
}

}  // namespace
}  // namespace chart
