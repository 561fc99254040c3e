// What one plot click stores in a chart model, for the tests of the chart
// core and of the widget alike (no Qt).
#pragma once

#include "calc/power_model.h"
#include "chart/core/chart_model.h"
#include "series_points.h"

namespace chart::testing_support {

// The curve for `power` and the line at 160, a point at a time in the plot
// command's order.
inline void AddClick(ChartModel& model, double power) {
  for (int i = 0; i < calc::kCurveSampleCount; ++i) {
    const calc::CurveSample s = calc::CurvePoint(i, power);
    AddPoint(model.SeriesAt(0), s.x, s.y);
    AddPoint(model.SeriesAt(1), s.x, calc::kReferenceLevel);
  }
}

}  // namespace chart::testing_support
