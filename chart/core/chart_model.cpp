#include "chart/core/chart_model.h"

#include <algorithm>
#include <utility>

#include "calc/power_model.h"

namespace chart {

void ChartModel::AddPlot(PlotRun run) {
  std::array<SeriesPoint, calc::kCurveSampleCount> curve;
  std::array<SeriesPoint, calc::kCurveSampleCount> reference;
  for (int i = 0; i < calc::kCurveSampleCount; ++i) {
    const calc::CurveSample sample = calc::CurvePoint(i, run.Amplitude());
    curve[static_cast<std::size_t>(i)] = {sample.x, sample.y};
    reference[static_cast<std::size_t>(i)] = {sample.x, kReferenceLevel};
  }
  SeriesAt(kCurveSeries).AddPoints(curve);
  SeriesAt(kReferenceSeries).AddPoints(reference);
  if (!plots_.empty()) run.ShareTextsWith(plots_.back());
  plots_.push_back(std::move(run));
}

std::size_t ChartModel::PlotOfCurvePoint(std::size_t index) const {
  const std::size_t plots = plots_.size();
  if (plots == 0 || SeriesAt(kCurveSeries).Count() != plots * calc::kCurveSampleCount) return 0;
  return index % plots + 1;
}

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
