#include "chart/core/polyline_clip.h"

#include <algorithm>
#include <array>

namespace chart {

namespace {

PointF ToPointF(const PixelPoint& p) {
  return {static_cast<double>(p.x), static_cast<double>(p.y)};
}
PointF ToPointF(const PointF& p) { return p; }

template <typename Point>
std::vector<std::vector<PointF>> Clip(const std::vector<Point>& points, double left, double top,
                                      double right, double bottom) {
  std::vector<std::vector<PointF>> runs;
  std::vector<PointF> run;
  const auto close_run = [&] {
    if (run.size() >= 2) runs.push_back(std::move(run));
    run.clear();
  };
  for (std::size_t i = 1; i < points.size(); ++i) {
    const PointF a = ToPointF(points[i - 1]);
    const PointF b = ToPointF(points[i]);
    // Liang-Barsky: the part t0 ... t1 of a + t (b - a) inside the box.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double t0 = 0;
    double t1 = 1;
    bool visible = true;
    const std::array<std::array<double, 2>, 4> edges = {{
        {-dx, a.x - left},
        {dx, right - a.x},
        {-dy, a.y - top},
        {dy, bottom - a.y},
    }};
    for (const auto& [p, q] : edges) {
      if (p == 0) {
        if (q < 0) visible = false;
      } else {
        const double t = q / p;
        if (p < 0) {
          t0 = std::max(t0, t);
        } else {
          t1 = std::min(t1, t);
        }
      }
    }
    if (!visible || t0 > t1) {
      close_run();
      continue;
    }
    const PointF from = t0 == 0 ? a : PointF{a.x + t0 * dx, a.y + t0 * dy};
    const PointF to = t1 == 1 ? b : PointF{a.x + t1 * dx, a.y + t1 * dy};
    if (run.empty() || run.back() != from) {
      close_run();
      run.push_back(from);
    }
    run.push_back(to);
    if (t1 != 1) close_run();
  }
  close_run();
  return runs;
}

}  // namespace

std::vector<std::vector<PointF>> ClipPolyline(const std::vector<PixelPoint>& points, double left,
                                              double top, double right, double bottom) {
  return Clip(points, left, top, right, bottom);
}

std::vector<std::vector<PointF>> ClipPolyline(const std::vector<PointF>& points, double left,
                                              double top, double right, double bottom) {
  return Clip(points, left, top, right, bottom);
}

}  // namespace chart
