// How a series' line is painted, for the one paint routine (chart_renderer.h)
// and for the tests that check the curve filter against it.
#pragma once

#include <vector>

#include "chart/chart_layout.h"
#include "chart/core/chart_config.h"
#include "chart/core/curve_pixels.h"

class QPainter;

namespace chart {

// One series' polyline through `points` (its pixel points or its exact
// points, see curve_pixels.h) with the series' pen: solid, its colour and
// its width at the layout's ratio, cut just outside the plot rectangle. The
// caller clips to the plot rectangle.
void PaintSeriesLine(QPainter& painter, const ChartLayout& layout,
                     const std::vector<PixelPoint>& points, const SeriesStyle& style);
void PaintSeriesLine(QPainter& painter, const ChartLayout& layout,
                     const std::vector<PointF>& points, const SeriesStyle& style);

}  // namespace chart
