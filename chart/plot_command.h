// The plot command (Button2Click): the power curve and the reference line
// for the current inputs are added to the chart, and the chart is written to
// "1.bmp" in the current directory.
#pragma once

#include "calc/number_separators.h"
#include "calc/power_calculation.h"

namespace chart {

class ChartView;

inline constexpr const char* kPlotFileName = "1.bmp";

// ReadPowerInputs, ComputePower, then the plot (ChartView::AddPlot): for
// i = 0 ... 360 CurvePoint(i, P) with (x, y) added to series 0 and
// (x, kReferenceLevel) to series 1, and the plot's record of the texts read
// and P; then SaveChartBitmap("1.bmp") once. The points go in as one batch
// per series, which stores exactly what adding the 361 points one at a time
// would (each series' points are independent of the other's).
//
// Raises what ReadPowerInputs and ComputePower raise (nothing added, no file
// touched) and what SaveChartBitmap raises (the new points stay). Only marks
// the chart for one repaint; writes nothing to the log.
void RunPlotCommand(const calc::FieldTextSource& fields, ChartView& chart,
                    const calc::NumberSeparators& separators);

}  // namespace chart
