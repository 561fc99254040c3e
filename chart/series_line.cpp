#include "chart/series_line.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include "chart/core/polyline_clip.h"

namespace chart {

namespace {

template <typename Point>
void PaintLine(QPainter& painter, const ChartLayout& layout, const std::vector<Point>& points,
               const SeriesStyle& style) {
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
    painter.drawPolyline(polygon);
  }
}

}  // namespace

void PaintSeriesLine(QPainter& painter, const ChartLayout& layout,
                     const std::vector<PixelPoint>& points, const SeriesStyle& style) {
  PaintLine(painter, layout, points, style);
}

void PaintSeriesLine(QPainter& painter, const ChartLayout& layout,
                     const std::vector<PointF>& points, const SeriesStyle& style) {
  PaintLine(painter, layout, points, style);
}

}  // namespace chart
