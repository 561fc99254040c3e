#include "chart/core/chart_description.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "calc/power_model.h"
#include "calc/utf16.h"
#include "chart/core/plot_run.h"
#include "plot_click.h"

namespace chart {
namespace {

using testing_support::AddClick;

std::string Description(const ChartModel& model, double level = kReferenceLevel) {
  return calc::ToUtf8(ChartDescription(model, level));
}

TEST(ChartDescriptionTest, NameIsTheTitleWithoutItsTrailingSpace) {
  EXPECT_EQ(calc::ToUtf8(kChartName), "Зависимость мощности генератора от угла");
}

TEST(ChartDescriptionTest, AnEmptyChartHasNoPoints) {
  EXPECT_EQ(Description(ChartModel()), "нет точек");
}

TEST(ChartDescriptionTest, APlotGivesBothCountsAndTheAutomaticRanges) {
  ChartModel model;
  AddClick(model, 225);
  EXPECT_EQ(Description(model),
            "Series1: 361 точка; Series2: 361 точка; x от 0 до 3.14159265358979; y от 0 до 225");
  AddClick(model, 1000);
  EXPECT_EQ(Description(model),
            "Series1: 722 точки; Series2: 722 точки; x от 0 до 3.14159265358979; y от 0 до 1000");
}

TEST(ChartDescriptionTest, NumbersTakeTheChartsSeparators) {
  ChartModel model;
  AddClick(model, 225);
  model.SetSeparators({U',', U' '});
  EXPECT_EQ(Description(model),
            "Series1: 361 точка; Series2: 361 точка; x от 0 до 3,14159265358979; y от 0 до 225");
  // as the log writes them: 15 digits, general notation, no grouping
  model.FixRanges({-0.00001, 1234567.5, -1e20, 2.5});
  EXPECT_EQ(Description(model),
            "Series1: 361 точка; Series2: 361 точка; x от -1E-5 до 1234567,5; y от -1E20 до 2,5");
}

TEST(ChartDescriptionTest, ZoomedRangesReplaceTheAutomaticOnesUntilUndone) {
  ChartModel model;
  AddClick(model, 225);
  model.FixRanges({0.5, 1.25, 100, 180});
  AddClick(model, 1000);  // fixed ranges ignore new points
  EXPECT_EQ(Description(model),
            "Series1: 722 точки; Series2: 722 точки; x от 0.5 до 1.25; y от 100 до 180");
  model.RestoreAutomaticRanges();
  EXPECT_EQ(Description(model),
            "Series1: 722 точки; Series2: 722 точки; x от 0 до 3.14159265358979; y от 0 до 1000");
}

TEST(ChartDescriptionTest, AnEmptySeriesIsCountedAndAddsNoRange) {
  ChartModel model;
  testing_support::AddPoint(model.SeriesAt(1), 2, 160);
  EXPECT_EQ(Description(model), "Series1: 0 точек; Series2: 1 точка; x от 2 до 2; y от 160 до 160");
}

// An empty chart shows values only on axes that a zoom or scroll fixed.
TEST(ChartDescriptionTest, AnEmptyChartNamesItsRangesOnlyWhenFixed) {
  ChartModel model;
  model.FixRanges({-1, 1, 0, 0.25});
  EXPECT_EQ(Description(model), "нет точек; x от -1 до 1; y от 0 до 0.25");
}

// After a plot the first curve is read against the level: its operating
// angle and margin as the window shows them, or its verdict in words.
TEST(ChartDescriptionTest, APlotAddsTheFirstCurvesOperatingPointAndMargin) {
  ChartModel model;
  model.AddPlot(PlotRun({u"100", u"90", u"40", u"90"}, {100, 90, 40, 90}, 225));
  const std::string plotted =
      "Series1: 361 точка; Series2: 361 точка; x от 0 до 3.14159265358979; y от 0 до 225";
  EXPECT_EQ(Description(model), plotted + "; кривая 1: δ0 = 45.33°, Kз = 40.6 %");
  EXPECT_EQ(Description(model, 100), plotted + "; кривая 1: δ0 = 26.39°, Kз = 125.0 %");
  EXPECT_EQ(Description(model, 300),
            plotted + "; кривая 1: нет пересечения: до уровня не хватает 75");
  model.AddPlot(
      PlotRun({u"100", u"90", u"100", u"90"}, {100, 90, 100, 90}, 90));  // not the first curve
  model.SetSeparators({U',', U' '});
  EXPECT_EQ(Description(model),
            "Series1: 722 точки; Series2: 722 точки; x от 0 до 3,14159265358979; y от 0 до 225; "
            "кривая 1: δ0 = 45,33°, Kз = 40,6 %");
}

struct WordCase {
  std::size_t count;
  const char* word;
};

TEST(ChartDescriptionTest, PointsWordAgreesWithTheCount) {
  const WordCase cases[] = {
      {0, "точек"},         {1, "точка"},        {2, "точки"},   {4, "точки"},   {5, "точек"},
      {10, "точек"},        {11, "точек"},       {12, "точек"},  {14, "точек"},  {15, "точек"},
      {21, "точка"},        {22, "точки"},       {25, "точек"},  {101, "точка"}, {111, "точек"},
      {112, "точек"},       {121, "точка"},      {361, "точка"}, {722, "точки"}, {1011, "точек"},
      {1'000'001, "точка"}, {SIZE_MAX, "точек"},  // ...615
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(calc::ToUtf8(PointsWord(c.count)), c.word) << c.count;
  }
}

}  // namespace
}  // namespace chart
