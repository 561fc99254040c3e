// What one plot click stores in a chart model, for the tests of the chart
// core and of the widget alike (no Qt).
#pragma once

#include "calc/number_formatter.h"
#include "calc/power_model.h"
#include "chart/core/chart_model.h"
#include "chart/core/plot_run.h"
#include "series_points.h"

namespace chart::testing_support {

// The curve for `power` and the line at 160, a point at a time in the plot
// command's order.
inline void AddClick(ChartModel& model, double power) {
  for (int i = 0; i < calc::kCurveSampleCount; ++i) {
    const calc::CurveSample s = calc::CurvePoint(i, power);
    AddPoint(model.SeriesAt(0), s.x, s.y);
    AddPoint(model.SeriesAt(1), s.x, chart::kReferenceLevel);
  }
}

// A plot of `power` with texts and numbers that give it: Uc = power,
// Eq = Xd = 1, B = 90 (sin of the extended pi / 2 rounds to 1).
inline PlotRun PlotOf(double power) {
  return PlotRun({calc::FormatNumber(power, {}), u"1", u"1", u"90"}, {power, 1, 1, 90}, power);
}

}  // namespace chart::testing_support
