#include "chart/axis_labels.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "chart/axis_scale.h"

namespace chart {

namespace {

void FillTexts(AxisLabels& labels, double min, double max,
               const calc::NumberSeparators& separators) {
  labels.ticks = AxisTickValues(min, max, labels.step);
  double largest = 0;
  for (const double v : labels.ticks) largest = std::max(largest, std::fabs(v));
  labels.notation = NotationFor(largest);
  labels.texts.clear();
  for (const double v : labels.ticks) {
    labels.texts.push_back(AxisLabelText(v, labels.notation, separators));
  }
}

}  // namespace

AxisLabels LabelAxis(double min, double max, double min_step,
                     const calc::NumberSeparators& separators) {
  assert(std::isfinite(min) && std::isfinite(max) && min <= max);
  assert(min_step > 0);
  AxisLabels labels;
  labels.step = NiceStepAtLeast(min_step);
  FillTexts(labels, min, max, separators);
  return labels;
}

}  // namespace chart
