// How the chart draws what its analysis adds to the designed picture
// (chart/core/curve_analysis.h, analysis_marks.h), over it and clipped to
// the plot rectangle, for the one paint routine (chart_renderer.h):
//
// - the level as a dashed red line, when it is not the reference line's,
//   while Analysis::level_line asks for it or the marks are on
//   (ShowsLevelLine);
// - the marks: the areas in translucent orange (accelerating) and blue
//   (decelerating), the clearing angle as a vertical dash-dotted line, a
//   black dot at each crossing, and the labels in the axis font on the
//   panel's colour, beside the points they name and inside the plot, so
//   that they never cover the axes' labels;
// - the emphasised plot's curve, thicker and in the system's selection
//   colour.
//
// Every length is designed in logical pixels and drawn in whole device
// pixels at the layout's ratio, as the rest of the picture is.
#pragma once

#include <QColor>

#include "chart/chart_layout.h"
#include "chart/core/chart_model.h"
#include "chart/core/curve_analysis.h"

class QPainter;

namespace chart {

// Draws the additions of `analysis` to a chart of `model` drawn with
// `layout` into painter's device (in device pixels). `panel` is the panel's
// colour (the labels' background), `selection` the emphasised curve's.
// Draws nothing when ShowsAnything(analysis, /*screen=*/true) is false.
void PaintAnalysis(QPainter& painter, const ChartLayout& layout, const ChartModel& model,
                   const Analysis& analysis, const QColor& panel, const QColor& selection);

}  // namespace chart
