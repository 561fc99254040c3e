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
//
// A line of pixel points wider than a pixel is drawn in pieces of at most
// 16 segments, each piece starting where the one before ended. Its pixels
// are those of the whole polyline: with round caps and joins the stroke is
// the union of its segments' strokes, and an opaque pen without
// antialiasing sets the same pixels however the union is cut. Qt's raster
// engine fills one outline of the whole stroke, and after plots of
// different curves the filter leaves strokes up and down every pixel
// column (the band of curve_pixels.h): an outline whose fill costs far more
// than its pieces' fills. Measured with the chart's pen on an image of the
// designed size (best of 7; 16 segments is the fastest piece, 8 to 32
// within 20 %):
//   10 different curves (2 points a column)    48 ms whole, 2.1 ms in pieces
//   100 of them (4 points a column)           290 ms,       4.4 ms
//   the same at 200 %                          375 ms / 2.2 s, 6.1 / 12.5 ms
//   one curve                                 0.2 ms,       0.3 ms
// A line one pixel wide is drawn whole: Qt's cosmetic stroker leaves out a
// segment's last pixel, so pieces would differ where they meet, and it is
// fast anyway. The exact points (the vector files) are drawn whole too: a
// vector file keeps one path a run, and its reader fills it.
void PaintSeriesLine(QPainter& painter, const ChartLayout& layout,
                     const std::vector<PixelPoint>& points, const SeriesStyle& style);
void PaintSeriesLine(QPainter& painter, const ChartLayout& layout,
                     const std::vector<PointF>& points, const SeriesStyle& style);

}  // namespace chart
