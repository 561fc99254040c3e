#include "chart/core/axis_labels.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "chart/core/axis_scale.h"

namespace chart {

namespace {

bool HasEqualNeighbours(const std::vector<std::u16string>& texts) {
  return std::adjacent_find(texts.begin(), texts.end()) != texts.end();
}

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
  const double resolution = LabelResolution(std::max(std::fabs(min), std::fabs(max)));
  labels.step = NiceStepAtLeast(std::max(min_step, resolution));
  FillTexts(labels, min, max, separators);
  // The resolution already keeps neighbours apart; the texts, which are what
  // the user reads, have the last word all the same. Each step is at least
  // twice the one before, so this ends at the latest when the step leaves
  // the double range and no labels remain.
  while (HasEqualNeighbours(labels.texts)) {
    labels.step = NextNiceStep(labels.step);
    FillTexts(labels, min, max, separators);
  }
  return labels;
}

}  // namespace chart
