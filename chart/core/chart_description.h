// The chart in words, for a screen reader: its name, and a description of
// what it shows, made from the model whenever it is asked for.
//
// The texts are Russian, like the chart's title and axis titles, so that one
// voice reads the whole window. Numbers are written as the result log writes
// them (calc::FormatNumber) with the chart's separators:
//
//   no points:  "нет точек"
//   one plot:   "Series1: 361 точка; Series2: 361 точка; x от 0 до 3.14159265358979;
//                y от 0 до 225; кривая 1: δ0 = 45.33°, Kз = 40.6 %"
//                (one line; "3,14159265358979", "45,33°" with a decimal comma)
//
// The ranges are the ones the axes show: after a zoom or scroll the fixed
// ones, else the automatic ones. After a plot the first curve follows, read
// against the analysis' level (curve_analysis.h): its operating angle δ0 in
// degrees with 2 decimals and its margin Kз in percent with 1, as the
// window shows them, or, where the curve has no operating point, its
// verdict in words (stability::VerdictText).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "chart/core/chart_config.h"
#include "chart/core/chart_model.h"

namespace chart {

// The chart's title without its trailing space.
inline constexpr std::u16string_view kChartName =
    kChartTitle.substr(0, kChartTitle.find_last_not_of(u' ') + 1);

// The Russian word for "point" in the form that agrees with `count`:
//   1, 21, 101 -> "точка"   2, 3, 4, 22 -> "точки"   0, 5, 11 ... 14, 111 -> "точек"
std::u16string_view PointsWord(std::size_t count);

// The series by name with their point counts, then the x and y ranges, parts
// separated by "; ". A chart without points is "нет точек", followed by its
// ranges only when a zoom or scroll has fixed them (an empty chart with
// automatic ranges shows no values).
// Precondition: every stored value is finite, as the plot command stores.
std::u16string ChartDescription(const ChartModel& model, double level);

}  // namespace chart
