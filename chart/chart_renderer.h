// The one paint routine of the chart. The screen and the bitmap export both
// draw through RenderChart, so the exported file shows exactly what the
// window shows.
//
// Order of the picture: panel with a raised 1-pixel bevel; margins of 3 % of
// the width left and right and 4 % of the height top and bottom; the title
// centred at the top; the back wall outline; the left and bottom axes (grid,
// line, ticks, labels, title); the series in list order, clipped to the plot
// rectangle.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "chart/chart_model.h"
#include "chart/scale_map.h"

class QPainter;

namespace chart {

// The system colours behind clBtnFace, clBtnHighlight and clBtnShadow.
struct ChartColors {
  QColor face;
  QColor highlight;
  QColor shadow;
  static ChartColors FromPalette(const QPalette& palette);
};

struct AxisLayout {
  ScaleMap map;
  std::vector<double> ticks;  // label values, ascending
  QStringList labels;         // one per tick
};

// Where everything goes for one size; the mouse handling maps with it too.
struct ChartLayout {
  QRect panel;
  QRect chart_rect;  // panel minus the margins
  QRect title_rect;
  QRect plot_rect;  // inside the axes; the back wall is its outline
  AxisLayout bottom;
  AxisLayout left;
};

QFont TitleFont();
QFont AxisFont();

// The layout of `model` at `size`. Labels use the model's separators.
ChartLayout LayoutChart(const ChartModel& model, QSize size);

struct RenderOptions {
  // Draw each series through the per-column curve filter. Off only to
  // compare against the plain polyline.
  bool filter_curves = true;
};

// Draws the whole chart into painter's device at (0, 0) ... size and returns
// the layout used.
ChartLayout RenderChart(const ChartModel& model, const ChartColors& colors, QPainter& painter,
                        QSize size, const RenderOptions& options = {});

// The chart drawn into a new RGB32 image of `size`.
QImage RenderChartImage(const ChartModel& model, const ChartColors& colors, QSize size,
                        const RenderOptions& options = {});

}  // namespace chart
