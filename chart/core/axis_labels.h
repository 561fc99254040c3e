// The labels of one axis: the step, the values at its multiples and their
// texts, all in the axis's one notation (axis_label_text.h), and never two
// neighbours that read the same.
//
//   LabelAxis(0, 225, 12.6, {}) -> step 20: "0", "20", ..., "220"
//   LabelAxis(0, 2e18, 1.6e17, {}) -> step 2e17: "0", "2E17", ..., "1E18", ..., "2E18"
//   LabelAxis(1.1912, 1.1918, 5e-5, {}) -> step 0.001: none ("1.191" and
//       "1.192" lie outside)
#pragma once

#include <string>
#include <vector>

#include "calc/number_separators.h"
#include "chart/core/axis_label_text.h"

namespace chart {

struct AxisLabels {
  double step = 0;            // +infinity when no finite step fits
  std::vector<double> ticks;  // ascending
  std::vector<std::u16string> texts;
  LabelNotation notation = LabelNotation::kGrouped;
};

// The labels of the axis min ... max at the smallest nice step (axis_scale.h)
// that is at least `min_step` and at least what the labels can show
// (LabelResolution of the larger bound), moved on to the next nice step
// while two neighbouring texts are equal all the same. The notation follows
// from the largest |tick|. A range narrower than that step gets the one
// label or none that fits; a range of one value gets that value.
// Preconditions: min <= max, both finite; min_step > 0 (+infinity allowed:
// no labels).
AxisLabels LabelAxis(double min, double max, double min_step,
                     const calc::NumberSeparators& separators);

}  // namespace chart
