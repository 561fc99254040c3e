// The chart's picture as a new image, for the tests and the fuzzer that
// look at the picture without a widget.
#pragma once

#include <QImage>
#include <QSize>

#include "chart/chart_renderer.h"
#include "chart/core/chart_model.h"

namespace test_support {

// The chart of a widget of `size` at device pixel ratio `ratio`, drawn by
// the program's own render entry (chart::RenderChartInto) into a new image.
inline QImage RenderChartImage(const chart::ChartModel& model, const chart::ChartColors& colors,
                               QSize size, qreal ratio) {
  QImage image;
  chart::RenderChartInto(image, model, colors, size, ratio);
  return image;
}

}  // namespace test_support
