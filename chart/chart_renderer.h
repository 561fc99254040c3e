// The one paint routine of the chart. The screen and the bitmap export both
// draw through RenderChart, so the exported file shows exactly what the
// window shows.
//
// Order of the picture: panel with a raised 1-pixel bevel; the title centred
// at the top; the back wall outline; the left and bottom axes (grid, line,
// ticks, labels, title); the series in list order, clipped to the plot
// rectangle. Where things go is chart_layout.h's.
//
// The picture is drawn in device pixels: on a screen of device pixel ratio r
// it has r times the widget's size, and fonts, lines and gaps are r times
// the designed ones in whole pixels (ChartMetrics), so that it is as sharp
// as the screen. At ratio 1 it is the designed picture. As in the designed
// picture enlarged, a grid line or tick at pixel p covers p ... p + line - 1
// (right of or below p), the wall lies inside the plot rectangle, the left
// axis line widens the wall outwards and the bottom one inwards, and the
// series pens are centred on their points.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QSize>
#include <string>
#include <vector>

#include "calc/number_separators.h"
#include "chart/chart_layout.h"
#include "chart/core/chart_config.h"
#include "chart/core/chart_model.h"
#include "chart/core/curve_analysis.h"
#include "chart/core/curve_pixels.h"

class QPainter;

namespace chart {

// The system colours behind clBtnFace, clBtnHighlight and clBtnShadow, and
// the selection's colour, which the analysis emphasises a curve in.
struct ChartColors {
  QColor face;
  QColor highlight;
  QColor shadow;
  QColor selection;
  static ChartColors FromPalette(const QPalette& palette);
  bool operator==(const ChartColors&) const = default;
};

// Where the curves' points are drawn: on whole pixels, as the screen and
// the raster files show them, or at their exact positions, for the vector
// files, which a viewer may enlarge (curve_pixels.h). Everything else is
// drawn the same either way.
enum class CurvePlacement { kWholePixels, kExact };

// Draws the whole chart at device pixel ratio `ratio` into painter's device
// at (0, 0) ... `size` and returns the layout used. `size` is in the
// painter's pixels, which must be device pixels (a paint device of its own
// ratio 1, or see look::PaintInDevicePixels). Over it, last, what
// `analysis` adds (analysis_painter.h); with the default, nothing: the
// designed picture.
ChartLayout RenderChart(const ChartModel& model, const ChartColors& colors, QPainter& painter,
                        QSize size, qreal ratio, CurvePlacement curves,
                        const Analysis& analysis = {});

// The chart of a widget of `size` at device pixel ratio `ratio`, drawn with
// RenderChart, the curves on whole pixels, into `image`, which becomes an
// RGB32 image of look::DeviceSize(size, ratio) pixels whose device pixel
// ratio is `ratio`.
// An image of that size and format keeps its memory, so that a caller that
// keeps the image pays for it once. An empty size gives a null image.
// Returns `image`.
const QImage& RenderChartInto(QImage& image, const ChartModel& model, const ChartColors& colors,
                              QSize size, qreal ratio, const Analysis& analysis = {});

// Every character the picture can show with `separators`: its three titles
// and the axis labels.
std::u32string PictureCharacters(const calc::NumberSeparators& separators);

}  // namespace chart
