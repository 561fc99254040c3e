// What one plot click stores in a chart model, for the tests of the chart
// core and of the widget alike (no Qt).
#pragma once

#include "calc/power_model.h"
#include "chart/core/chart_model.h"

namespace chart::testing_support {

// The curve for `power` and the line at 160, one AddPoint per point in the
// plot command's order.
inline void AddClick(ChartModel& model, double power) {
  for (int i = 0; i < calc::kCurveSampleCount; ++i) {
    const calc::CurveSample s = calc::CurvePoint(i, power);
    model.SeriesAt(0).AddPoint(s.x, s.y);
    model.SeriesAt(1).AddPoint(s.x, chart::kReferenceLevel);
  }
}

}  // namespace chart::testing_support
