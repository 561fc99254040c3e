#include "chart/series_line.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>

#include "chart/core/polyline_clip.h"

namespace chart {

namespace {

// The most segments one drawPolyline takes of a line of pixels wider than
// a pixel.
constexpr qsizetype kSegmentsAtOnce = 16;

template <typename Point>
void PaintLine(QPainter& painter, const ChartLayout& layout, const std::vector<Point>& points,
               const SeriesStyle& style, bool in_pieces) {
  const QRect& plot = layout.plot_rect;
  const int width = layout.metrics.PenWidth(style.pen_width);
  // Segments are cut this far outside the plot rectangle: beyond the pen's
  // reach, so nothing the clip lets through changes.
  const double margin = 2.0 * width;
  painter.setPen(
      QPen(QColor::fromRgb(style.rgb), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const std::vector<PointF>& run :
       ClipPolyline(points, plot.left() - margin, plot.top() - margin, plot.right() + margin,
                    plot.bottom() + margin)) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(run.size()));
    for (const PointF& p : run) polygon.append(QPointF(p.x, p.y));
    if (!in_pieces || width < 2) {
      painter.drawPolyline(polygon);
      continue;
    }
    for (qsizetype first = 0; first + 1 < polygon.size(); first += kSegmentsAtOnce) {
      painter.drawPolyline(polygon.constData() + first,
                           static_cast<int>(std::min(kSegmentsAtOnce + 1, polygon.size() - first)));
    }
  }
}

}  // namespace

void PaintSeriesLine(QPainter& painter, const ChartLayout& layout,
                     const std::vector<PixelPoint>& points, const SeriesStyle& style) {
  PaintLine(painter, layout, points, style, true);
}

void PaintSeriesLine(QPainter& painter, const ChartLayout& layout,
                     const std::vector<PointF>& points, const SeriesStyle& style) {
  PaintLine(painter, layout, points, style, false);
}

}  // namespace chart
