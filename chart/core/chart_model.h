// What the chart holds apart from its looks: the two series, the record of
// the plots that filled them, the axis ranges (automatic, or fixed by a
// zoom or scroll) and the number separators for the labels. Plain C++, so
// the storage and the range rules are tested without a window.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <span>
#include <vector>

#include "calc/number_separators.h"
#include "chart/core/axis_ranges.h"
#include "chart/core/chart_config.h"
#include "chart/core/plot_run.h"
#include "chart/core/series.h"

namespace chart {

class ChartModel {
 public:
  static constexpr int kSeriesCount = static_cast<int>(kSeriesStyles.size());

  // Precondition: 0 <= index < kSeriesCount.
  Series& SeriesAt(int index) {
    assert(0 <= index && index < kSeriesCount);
    return series_[static_cast<std::size_t>(index)];
  }
  const Series& SeriesAt(int index) const {
    assert(0 <= index && index < kSeriesCount);
    return series_[static_cast<std::size_t>(index)];
  }

  // One plot: the curve run.Amplitude() * sin x in calc::kCurveSampleCount
  // samples (calc::CurvePoint) to series kCurveSeries, a point at
  // kReferenceLevel at each of the same angles to series kReferenceSeries,
  // each series in one batch (Series::AddPoints), and `run` to Plots().
  void AddPlot(PlotRun run);

  // The plots in the order they were made.
  std::span<const PlotRun> Plots() const { return plots_; }

  // The plot that point `index` of series kCurveSeries belongs to, counted
  // from 1; 0 when the series holds points that no plot added.
  //
  // Every plot stores its curve at the same angles, and a point goes after
  // the stored points of equal angle, so the k-th of the points at one
  // angle is plot k's: after n plots, point i is plot i % n + 1's.
  std::size_t PlotOfCurvePoint(std::size_t index) const;

  // The smallest and largest x and y of all points of both series; a series
  // without points adds nothing, and with no points at all both ranges are
  // 0 ... 0.
  AxisRanges AutomaticRanges() const;

  // The ranges the chart shows: fixed after a zoom or scroll, else automatic.
  AxisRanges Ranges() const { return automatic_ ? AutomaticRanges() : fixed_; }
  bool IsAutomatic() const { return automatic_; }
  // Zoom and scroll: new points no longer change the ranges.
  // Precondition: IsDrawable(ranges).
  void FixRanges(const AxisRanges& ranges) {
    assert(IsDrawable(ranges));
    fixed_ = ranges;
    automatic_ = false;
  }
  // Undoing a zoom: back to automatic scaling.
  void RestoreAutomaticRanges() { automatic_ = true; }

  const calc::NumberSeparators& Separators() const { return separators_; }
  void SetSeparators(const calc::NumberSeparators& separators) { separators_ = separators; }

 private:
  std::array<Series, kSeriesCount> series_;
  std::vector<PlotRun> plots_;
  bool automatic_ = true;
  AxisRanges fixed_;
  calc::NumberSeparators separators_;
};

}  // namespace chart
