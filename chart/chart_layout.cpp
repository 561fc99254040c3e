#include "chart/chart_layout.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/core/axis_labels.h"
#include "chart/core/axis_scale.h"
#include "chart/qt_text.h"
#include "look/designed_fonts.h"
#include "look/device_pixels.h"

namespace chart {

namespace {

// Margin of `percent` % of `length`, rounded to the nearest pixel.
int Margin(int length, int percent) { return (length * percent + 50) / 100; }

// The value distance that keeps labels `spacing` pixels apart on an axis of
// `pixels` for the values min ... max: at least the smallest normal double
// (a step is positive), +infinity beyond the double range. In extended
// precision, which holds the span of any two doubles.
double ValueForSpacing(double min, double max, double pixels, double spacing) {
  const long double value =
      (static_cast<long double>(max) - min) / static_cast<long double>(pixels) * spacing;
  if (value > static_cast<long double>(std::numeric_limits<double>::max())) return HUGE_VAL;
  return std::max(static_cast<double>(value), std::numeric_limits<double>::min());
}

// The pixels between two neighbouring labels `step` apart.
long double PixelsPerStep(double step, double min, double max, double pixels) {
  return static_cast<long double>(step) * pixels / (static_cast<long double>(max) - min);
}

AxisLabels FillLabels(AxisLayout& axis, double min, double max, double min_step,
                      const calc::NumberSeparators& separators) {
  AxisLabels labels = LabelAxis(min, max, min_step, separators);
  axis.ticks = labels.ticks;
  axis.labels.clear();
  for (const std::u16string& text : labels.texts) axis.labels.push_back(ToQString(text));
  return labels;
}

int WidestLabel(const AxisLayout& axis, const QFontMetrics& metrics) {
  int widest = 0;
  for (const QString& label : axis.labels)
    widest = std::max(widest, metrics.horizontalAdvance(label));
  return widest;
}

}  // namespace

QFont TitleFont(qreal ratio) {
  // Pixel sizes, so that the screen and an image of any resolution agree.
  const int pixels = look::DevicePixels(kTitlePixels, ratio);
  return look::DesignedFont(look::kDesignedSerifFamily, -pixels, /*bold=*/true, /*italic=*/true);
}

QFont AxisFont(qreal ratio) {
  return look::DesignedFont(look::kDesignedArialFamily, -look::DevicePixels(kAxisPixels, ratio));
}

ChartMetrics ChartMetrics::At(qreal ratio) {
  const auto device = [ratio](int designed) { return look::DevicePixels(designed, ratio); };
  return {.ratio = ratio,
          .title_font = TitleFont(ratio),
          .axis_font = AxisFont(ratio),
          .tick_length = device(kTickLength),
          .label_gap = device(kLabelGap),
          .axis_title_gap = device(kAxisTitleGap),
          .title_gap = device(kTitleGap),
          .label_spacing = device(kLabelSpacing),
          .line = device(kLineWidth),
          .axis_line = device(kAxisLineWidth),
          .grid_gap = device(kGridGap)};
}

int ChartMetrics::PenWidth(int designed_width) const {
  return look::DevicePixels(designed_width, ratio);
}

ChartLayout LayoutChart(const ChartModel& model, QSize size, qreal ratio) {
  ChartLayout layout;
  layout.metrics = ChartMetrics::At(ratio);
  const ChartMetrics& m = layout.metrics;
  const QFontMetrics title_metrics(m.title_font);
  const QFontMetrics axis_metrics(m.axis_font);
  const int text_height = axis_metrics.height();
  const AxisRanges ranges = model.Ranges();

  layout.panel = QRect(QPoint(0, 0), size);
  const int mx = Margin(size.width(), 3);
  const int my = Margin(size.height(), 4);
  layout.chart_rect = layout.panel.adjusted(mx, my, -mx, -my);
  const QRect& chart = layout.chart_rect;
  layout.title_rect = QRect(chart.left(), chart.top(), chart.width(), title_metrics.height());

  // Vertical extent first: the left labels' step depends on it, and their
  // width decides where the plot starts.
  const int top = layout.title_rect.bottom() + 1 + m.title_gap;
  const int bottom = std::max(top, chart.bottom() - (m.tick_length + m.label_gap + text_height +
                                                     m.axis_title_gap + text_height));
  FillLabels(layout.left, ranges.y_min, ranges.y_max,
             ValueForSpacing(ranges.y_min, ranges.y_max, std::max(bottom - top, 1),
                             text_height + m.label_spacing),
             model.Separators());

  const int left = std::min(chart.right(), chart.left() + text_height + m.axis_title_gap +
                                               WidestLabel(layout.left, axis_metrics) +
                                               m.label_gap + m.tick_length);
  const int right = chart.right();
  layout.plot_rect = QRect(QPoint(left, top), QPoint(right, bottom));

  // Bottom labels: the smallest step at which the widest label fits.
  const double width = std::max(right - left, 1);
  double x_step = ValueForSpacing(ranges.x_min, ranges.x_max, width, 4 * m.label_spacing);
  for (int attempt = 0; attempt < 64; ++attempt) {
    const AxisLabels labels =
        FillLabels(layout.bottom, ranges.x_min, ranges.x_max, x_step, model.Separators());
    if (ranges.x_min == ranges.x_max || labels.ticks.size() < 2 ||
        PixelsPerStep(labels.step, ranges.x_min, ranges.x_max, width) >=
            WidestLabel(layout.bottom, axis_metrics) + m.label_spacing) {
      break;
    }
    x_step = NextNiceStep(labels.step);
  }

  // A line at a value covers its pixel and the ones right of and below it up
  // to the line width (chart_renderer.h), so the last values map that much
  // inside: the lines at the ends stay inside the plot at any scale.
  const int inset = layout.metrics.line - 1;
  layout.bottom.map = ScaleMap(ranges.x_min, ranges.x_max, left, right - inset);
  layout.left.map = ScaleMap(ranges.y_min, ranges.y_max, bottom - inset, top);
  return layout;
}

}  // namespace chart
