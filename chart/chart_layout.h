// Where everything of the chart goes for one size: the margins, the title,
// the plot rectangle inside the axes, and each axis's value mapping, label
// values and label texts. The renderer draws by it and the mouse handling
// maps pointer positions with it, so both always agree.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <vector>

#include "chart/chart_model.h"
#include "chart/scale_map.h"

namespace chart {

// Room and spacing around the axes, in pixels.
inline constexpr int kTickLength = 4;
inline constexpr int kLabelGap = 3;      // between tick and label
inline constexpr int kAxisTitleGap = 4;  // between labels and axis title
inline constexpr int kTitleGap = 8;      // between chart title and plot
inline constexpr int kLabelSpacing = 8;  // least free room between two labels

struct AxisLayout {
  ScaleMap map;
  std::vector<double> ticks;  // label values, ascending
  QStringList labels;         // one per tick
};

struct ChartLayout {
  QRect panel;
  QRect chart_rect;  // panel minus the margins
  QRect title_rect;
  QRect plot_rect;  // inside the axes; the back wall is its outline
  AxisLayout bottom;
  AxisLayout left;
};

// The chart title's font: "Times New Roman" (or its substitute), 16-pixel
// characters, bold italic.
QFont TitleFont();
// Axis labels and titles: "Arial" (or its substitute) 8 pt, that is 11
// pixels at 96 pixels per inch.
QFont AxisFont();

// The layout of `model` at `size`: margins of 3 % of the width left and right
// and 4 % of the height top and bottom, the title centred at the top, room
// for the left and bottom axes. Labels use the model's separators.
ChartLayout LayoutChart(const ChartModel& model, QSize size);

}  // namespace chart
