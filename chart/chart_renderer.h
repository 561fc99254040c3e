// The one paint routine of the chart. The screen and the bitmap export both
// draw through RenderChart, so the exported file shows exactly what the
// window shows.
//
// Order of the picture: panel with a raised 1-pixel bevel; the title centred
// at the top; the back wall outline; the left and bottom axes (grid, line,
// ticks, labels, title); the series in list order, clipped to the plot
// rectangle. Where things go is chart_layout.h's.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QSize>
#include <vector>

#include "chart/chart_config.h"
#include "chart/chart_layout.h"
#include "chart/chart_model.h"
#include "chart/curve_pixels.h"

class QPainter;

namespace chart {

// The system colours behind clBtnFace, clBtnHighlight and clBtnShadow.
struct ChartColors {
  QColor face;
  QColor highlight;
  QColor shadow;
  static ChartColors FromPalette(const QPalette& palette);
};

// One series' polyline through `points` (its pixel points, see
// curve_pixels.h) with the series' pen: solid, its colour and width, cut
// just outside the plot rectangle. The caller clips to the plot rectangle.
void PaintSeriesLine(QPainter& painter, const ChartLayout& layout,
                     const std::vector<PixelPoint>& points, const SeriesStyle& style);

// Draws the whole chart into painter's device at (0, 0) ... size and returns
// the layout used.
ChartLayout RenderChart(const ChartModel& model, const ChartColors& colors, QPainter& painter,
                        QSize size);

// The chart drawn into a new RGB32 image of `size`.
QImage RenderChartImage(const ChartModel& model, const ChartColors& colors, QSize size);

}  // namespace chart
