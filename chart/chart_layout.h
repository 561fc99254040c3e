// Where everything of the chart goes for one size: the margins, the title,
// the plot rectangle inside the axes, and each axis's value mapping, label
// values and label texts. The renderer draws by it and the mouse handling
// maps pointer positions with it, so both always agree.
//
// The layout is made in the pixels of the picture, which are device pixels:
// on a screen of device pixel ratio r the picture is r times the widget's
// size and every designed length below is r times as long, in whole pixels
// (look/device_pixels.h). At ratio 1 all of them are as designed.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <vector>

#include "chart/core/chart_model.h"
#include "chart/core/scale_map.h"

namespace chart {

// Room, spacing and lines around the axes, in designed pixels.
inline constexpr int kTickLength = 4;
inline constexpr int kLabelGap = 3;      // between tick and label
inline constexpr int kAxisTitleGap = 4;  // between labels and axis title
inline constexpr int kTitleGap = 8;      // between chart title and plot
inline constexpr int kLabelSpacing = 8;  // least free room between two labels
inline constexpr int kLineWidth = 1;     // the panel's bevel, the wall, the ticks, the grid
inline constexpr int kAxisLineWidth = 2;
inline constexpr int kGridGap = 2;  // the grid is dotted: one line width on, this off
// Character heights of the fonts.
inline constexpr int kTitlePixels = 16;
inline constexpr int kAxisPixels = 11;

// The chart title's font: "Times New Roman" (or its substitute), 16-pixel
// characters times `ratio`, rounded, bold italic.
QFont TitleFont(qreal ratio = 1);
// Axis labels and titles: "Arial" (or its substitute) 8 pt, that is 11
// pixels at 96 pixels per inch, times `ratio`, rounded.
QFont AxisFont(qreal ratio = 1);

// The designed lengths and fonts at one device pixel ratio, in whole device
// pixels; as designed when default-constructed.
struct ChartMetrics {
  qreal ratio = 1;
  QFont title_font = TitleFont();
  QFont axis_font = AxisFont();
  int tick_length = kTickLength;
  int label_gap = kLabelGap;
  int axis_title_gap = kAxisTitleGap;
  int title_gap = kTitleGap;
  int label_spacing = kLabelSpacing;
  int line = kLineWidth;
  int axis_line = kAxisLineWidth;
  int grid_gap = kGridGap;

  //   At(2): fonts of 32 and 22 pixels, tick_length 8, line 2, axis_line 4
  //   At(1.25): fonts of 20 and 14 pixels, tick_length 5, line 1, axis_line 3
  static ChartMetrics At(qreal ratio);
  // A series pen `designed_width` pixels wide, in device pixels.
  int PenWidth(int designed_width) const;
};

struct AxisLayout {
  ScaleMap map;
  std::vector<double> ticks;  // label values, ascending
  QStringList labels;         // one per tick
};

struct ChartLayout {
  ChartMetrics metrics;
  QRect panel;
  QRect chart_rect;  // panel minus the margins
  QRect title_rect;
  QRect plot_rect;  // inside the axes; the back wall is its outline
  AxisLayout bottom;
  AxisLayout left;
};

// The layout of `model` on a picture of `size` device pixels at device pixel
// ratio `ratio` (1 for the designed picture): margins of 3 % of the width
// left and right and 4 % of the height top and bottom, the title centred at
// the top, room for the left and bottom axes. Labels use the model's
// separators.
ChartLayout LayoutChart(const ChartModel& model, QSize size, qreal ratio);

}  // namespace chart
