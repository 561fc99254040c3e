// The chart's stored points as text: CSV for a data file, tab-separated
// text for a spreadsheet on the clipboard. Both have a header row and then
// one row per stored point: the series' name, x, y and the plot it came
// from, the series in list order (Series1, Series2) and each series' points
// in stored order. The plot is the power curve's plot number, 1, 2, ...
// (ChartModel::PlotOfCurvePoint), and empty for the reference line, whose
// points every plot shares; it is the last column, so that readers of the
// first three keep working.
#pragma once

#include <string>

#include "calc/number_separators.h"
#include "chart/core/chart_model.h"

namespace chart {

// RFC 4180 CSV: comma-separated, header "series,x,y,plot", every record
// (the header too) ended by CRLF. Numbers have "." as the decimal point and
// are the shortest text that reads back to the same double (std::to_chars),
// so the file keeps every bit:
//   series,x,y,plot
//   Series1,0,0,1
//   Series1,0.008726646259971648,1.9634704871341353,1
//   Series2,0,160,
// The names need no quoting: they hold no comma, quote or line break.
std::string PointsCsv(const ChartModel& model);

// Tab-separated, for a paste into a spreadsheet in the user's locale:
// header "series<TAB>x<TAB>y<TAB>plot", lines ended by "\n", numbers as the
// result log writes them (calc::FormatNumber, 15 significant digits) with
// the decimal separator of `separators`:
//   Series1<TAB>0,00872664625997165<TAB>1,96347048713414<TAB>1
std::u16string PointsTabSeparated(const ChartModel& model,
                                  const calc::NumberSeparators& separators);

}  // namespace chart
