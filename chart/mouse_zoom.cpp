#include "chart/mouse_zoom.h"

#include <cstdlib>

namespace chart {

ZoomDrag ClassifyZoomDrag(QPoint press, QPoint release) {
  const int dx = release.x() - press.x();
  const int dy = release.y() - press.y();
  if (std::abs(dx) <= kZoomMinDrag || std::abs(dy) <= kZoomMinDrag) return ZoomDrag::kNone;
  return dx > 0 && dy > 0 ? ZoomDrag::kZoomIn : ZoomDrag::kUndo;
}

bool StartsZoom(const ChartLayout& layout, QPoint pos) {
  const QRect& plot = layout.plot_rect;
  const QRect& chart = layout.chart_rect;
  const QRect left_axis(QPoint(chart.left(), plot.top()), QPoint(plot.left(), plot.bottom()));
  const QRect bottom_axis(QPoint(plot.left(), plot.bottom()), QPoint(plot.right(), chart.bottom()));
  return plot.contains(pos) || left_axis.contains(pos) || bottom_axis.contains(pos);
}

AxisRanges ZoomedRanges(const ChartLayout& layout, QPoint press, QPoint release) {
  const ScaleMap& x = layout.bottom.map;
  const ScaleMap& y = layout.left.map;
  // Pixel rows grow downwards, values upwards.
  return {x.InvTransform(press.x()), x.InvTransform(release.x()), y.InvTransform(release.y()),
          y.InvTransform(press.y())};
}

AxisRanges ScrolledRanges(const AxisRanges& ranges, const ChartLayout& layout, QPoint from,
                          QPoint to) {
  const ScaleMap& x = layout.bottom.map;
  const ScaleMap& y = layout.left.map;
  const double dx = x.InvTransform(to.x()) - x.InvTransform(from.x());
  const double dy = y.InvTransform(to.y()) - y.InvTransform(from.y());
  return {ranges.x_min - dx, ranges.x_max - dx, ranges.y_min - dy, ranges.y_max - dy};
}

}  // namespace chart
