#include "chart/mouse_zoom.h"

#include <cassert>
#include <cstdlib>

namespace chart {

ZoomDrag ClassifyZoomDrag(QPoint press, QPoint release, qreal ratio) {
  const int dx = release.x() - press.x();
  const int dy = release.y() - press.y();
  const qreal least = kZoomMinDrag * ratio;
  if (std::abs(dx) <= least || std::abs(dy) <= least) return ZoomDrag::kNone;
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
  assert(press.x() < release.x() && press.y() < release.y());
  const ScaleMap& x = layout.bottom.map;
  const ScaleMap& y = layout.left.map;
  // Pixel rows grow downwards, values upwards.
  const AxisInterval zoomed_x = ZoomedRange({x.s1(), x.s2()}, x.InvTransformExtended(press.x()),
                                            x.InvTransformExtended(release.x()));
  const AxisInterval zoomed_y = ZoomedRange({y.s1(), y.s2()}, y.InvTransformExtended(release.y()),
                                            y.InvTransformExtended(press.y()));
  return {zoomed_x.min, zoomed_x.max, zoomed_y.min, zoomed_y.max};
}

AxisRanges ScrolledRanges(const ChartLayout& layout, QPoint from, QPoint to) {
  const ScaleMap& x = layout.bottom.map;
  const ScaleMap& y = layout.left.map;
  // The ranges move against the pointer, so the picture follows it.
  const AxisInterval scrolled_x =
      ShiftedRange({x.s1(), x.s2()}, -x.ValueDistance(from.x(), to.x()));
  const AxisInterval scrolled_y =
      ShiftedRange({y.s1(), y.s2()}, -y.ValueDistance(from.y(), to.y()));
  return {scrolled_x.min, scrolled_x.max, scrolled_y.min, scrolled_y.max};
}

}  // namespace chart
