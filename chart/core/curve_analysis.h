// The analysis of the plotted curves: each plot's curve read against a
// level (stability/curve_reading.h), and the equal-area criterion for three
// of them (stability/equal_area.h), with the choices the user makes about
// them. The window's analysis dialog, the marks on the chart, the read-out,
// the description for a screen reader and the command line all read the
// curves through here, from the plots the model remembers.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "chart/core/chart_config.h"
#include "chart/core/chart_model.h"
#include "stability/curve_reading.h"
#include "stability/equal_area.h"

namespace chart {

// The three curves of the equal-area criterion by plot number, counted
// from 1 as the plots were made; `during` may be kNoPower, a fault that
// passes no power (A2 = 0). The default is the classic case on the first
// curve: before and after it, no power during the fault.
inline constexpr std::size_t kNoPower = 0;
struct ClearingCase {
  std::size_t pre = 1;
  std::size_t during = kNoPower;
  std::size_t post = 1;
  bool operator==(const ClearingCase&) const = default;
};

// How the chart's curves are read and what the chart shows of the reading.
struct Analysis {
  // The level Pт the curves are read against.
  double level = kReferenceLevel;
  // The equal-area case the marks show.
  ClearingCase clearing;
  // The marks on the chart ("Показать режим"): the crossings of every curve
  // with the level, and the equal-area case's areas and angles.
  bool marks = false;
  // The level drawn as a dashed line across the plot, when it is not the
  // reference line's (the marks draw it too: their points lie on it).
  bool level_line = false;
  // The plot whose curve the screen draws emphasised, counted from 1; 0 for
  // none. Only the screen shows it: no file or copy does.
  std::size_t emphasised = 0;
  bool operator==(const Analysis&) const = default;
};

// Whether the picture shows anything of `analysis` beyond the designed
// chart, on the screen (`screen`) or in a file.
bool ShowsAnything(const Analysis& analysis, bool screen);

// Whether it draws the level's dashed line.
bool ShowsLevelLine(const Analysis& analysis);

// What a file or a copy shows of `analysis`: all of it but the emphasis.
Analysis ForFiles(Analysis analysis);

// Every plot's curve read against `level`, in plot order.
std::vector<stability::CurveReading> ReadPlots(const ChartModel& model, double level);

// The amplitude of plot `number` (counted from 1), 0 for kNoPower, none
// when there is no such plot.
std::optional<double> AmplitudeOfPlot(const ChartModel& model, std::size_t number);

// The equal-area criterion of `clearing` at `level`; none while one of the
// plots it names does not exist (before the first plot, say).
std::optional<stability::EqualAreaResult> ClearingOf(const ChartModel& model,
                                                     const ClearingCase& clearing, double level);

}  // namespace chart
