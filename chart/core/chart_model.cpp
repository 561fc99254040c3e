#include "chart/core/chart_model.h"

#include <algorithm>

namespace chart {

AxisRanges ChartModel::AutomaticRanges() const {
  AxisRanges ranges;
  bool any = false;
  for (const Series& s : series_) {
    if (s.Count() == 0) continue;
    if (!any) {
      ranges = {s.MinX(), s.MaxX(), s.MinY(), s.MaxY()};
      any = true;
      continue;
    }
    ranges.x_min = std::min(ranges.x_min, s.MinX());
    ranges.x_max = std::max(ranges.x_max, s.MaxX());
    ranges.y_min = std::min(ranges.y_min, s.MinY());
    ranges.y_max = std::max(ranges.y_max, s.MaxY());
  }
  return ranges;
}

}  // namespace chart
