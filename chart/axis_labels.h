// The labels of one axis: the step, the values at its multiples and their
// texts, all in the axis's one notation (axis_label_text.h).
//
//   LabelAxis(0, 225, 12.6, {}) -> step 20: "0", "20", ..., "220"
//   LabelAxis(0, 2e18, 1.6e17, {}) -> step 2e17: "0", "2E17", ..., "1E18", ..., "2E18"
#pragma once

#include <string>
#include <vector>

#include "calc/number_separators.h"
#include "chart/axis_label_text.h"

namespace chart {

struct AxisLabels {
  double step = 0;            // +infinity when no finite step fits
  std::vector<double> ticks;  // ascending
  std::vector<std::u16string> texts;
  LabelNotation notation = LabelNotation::kGrouped;
};

// The labels of the axis min ... max at the smallest nice step (axis_scale.h)
// that is at least `min_step`. The notation follows from the largest |tick|.
// A range of one value gets that value.
// Preconditions: min <= max, both finite; min_step > 0 (+infinity allowed:
// no labels).
AxisLabels LabelAxis(double min, double max, double min_step,
                     const calc::NumberSeparators& separators);

}  // namespace chart
