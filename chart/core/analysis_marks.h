// What "Показать режим" adds to the chart, in the chart's values (the
// renderer maps them to pixels and draws them over the designed picture):
//
// - a mark at (δ0, Pт) and one at (δ″, Pт) for every curve that crosses
//   the level;
// - for the equal-area case (Analysis::clearing) that has a critical
//   clearing angle: the areas between the fault curve A2·sin δ and the
//   level from δ0 to δкр, and between the post-fault curve A3·sin δ and
//   the level from δкр to δmax, each cut where its curve crosses the level
//   into closed outlines, accelerating where the curve lies below the
//   level and decelerating where above: a post-fault curve still below the
//   level at δкр goes on accelerating the rotor up to its own crossing (the
//   criterion's signed areas, which the dialog gives, balance all the
//   same); the clearing angle for a vertical line; and the labels
//   "δ0 = 45,33°" and "δкр = 66,06°" (degrees, 2 decimals, the model's
//   separators) at the points they name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/core/chart_model.h"
#include "chart/core/curve_analysis.h"

namespace chart {

struct ValuePoint {
  double x = 0;
  double y = 0;
  bool operator==(const ValuePoint&) const = default;
};

struct MarkLabel {
  std::u16string text;
  ValuePoint at;  // the point the label names
};

struct AnalysisMarks {
  std::vector<ValuePoint> crossings;
  // The regions of each kind, none without a critical angle.
  std::vector<std::vector<ValuePoint>> accelerating;
  std::vector<std::vector<ValuePoint>> decelerating;
  std::optional<double> clearing_angle;
  std::vector<MarkLabel> labels;
};

// The marks of `model` read as `analysis` says; nothing when its marks are
// off. Each outline follows its curve in steps of at most half a degree.
AnalysisMarks MarksOf(const ChartModel& model, const Analysis& analysis);

}  // namespace chart
