#include "chart/chart_renderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>

#include "chart/axis_label_text.h"
#include "chart/axis_scale.h"
#include "chart/chart_config.h"
#include "chart/curve_points.h"

namespace chart {

namespace {

// Room and spacing around the axes, in pixels.
constexpr int kTickLength = 4;
constexpr int kLabelGap = 3;      // between tick and label
constexpr int kAxisTitleGap = 4;  // between labels and axis title
constexpr int kTitleGap = 8;      // between chart title and plot
constexpr int kLabelSpacing = 8;  // least free room between two labels
// The reach of the 2-pixel series pen: segments are cut this far outside
// the plot rectangle, beyond anything the clip lets through.
constexpr double kClipMargin = 4;

const QColor kAxisColor = Qt::black;
const QColor kTickColor = Qt::gray;  // clGray
const QColor kGridColor = Qt::gray;

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Margin of `percent` % of `length`, rounded to the nearest pixel.
int Margin(int length, int percent) { return (length * percent + 50) / 100; }

// The smallest nice step that keeps labels `spacing` pixels apart on an
// axis of `pixels` for the values min ... max.
double StepForSpacing(double min, double max, double pixels, double spacing) {
  const double per_pixel = max / pixels - min / pixels;  // no overflow
  return NiceStepAtLeast(std::max(per_pixel * spacing, std::numeric_limits<double>::min()));
}

void FillLabels(AxisLayout& axis, double min, double max, double step,
                const calc::NumberSeparators& separators) {
  axis.ticks = AxisTickValues(min, max, step);
  axis.labels.clear();
  for (double v : axis.ticks) axis.labels.push_back(ToQString(AxisLabelText(v, separators)));
}

int WidestLabel(const AxisLayout& axis, const QFontMetrics& metrics) {
  int widest = 0;
  for (const QString& label : axis.labels)
    widest = std::max(widest, metrics.horizontalAdvance(label));
  return widest;
}

}  // namespace

ChartColors ChartColors::FromPalette(const QPalette& palette) {
  return {palette.color(QPalette::Button), palette.color(QPalette::Light),
          palette.color(QPalette::Dark)};
}

QFont TitleFont() {
  QFont font(QString::fromLatin1(kTitleFontFamily.data(), kTitleFontFamily.size()));
  // Pixel sizes, so that the screen and an image of any resolution agree.
  font.setPixelSize(kTitleFontPixels);
  font.setBold(true);
  font.setItalic(true);
  return font;
}

QFont AxisFont() {
  QFont font(QString::fromLatin1(kAxisFontFamily.data(), kAxisFontFamily.size()));
  font.setPixelSize(kAxisFontPixels);
  return font;
}

ChartLayout LayoutChart(const ChartModel& model, QSize size) {
  ChartLayout layout;
  const QFontMetrics title_metrics(TitleFont());
  const QFontMetrics axis_metrics(AxisFont());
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
  const int top = layout.title_rect.bottom() + 1 + kTitleGap;
  const int bottom = std::max(
      top, chart.bottom() - (kTickLength + kLabelGap + text_height + kAxisTitleGap + text_height));
  const double y_step = StepForSpacing(ranges.y_min, ranges.y_max, std::max(bottom - top, 1),
                                       text_height + kLabelSpacing);
  FillLabels(layout.left, ranges.y_min, ranges.y_max, y_step, model.Separators());

  const int left =
      std::min(chart.right(), chart.left() + text_height + kAxisTitleGap +
                                  WidestLabel(layout.left, axis_metrics) + kLabelGap + kTickLength);
  const int right = chart.right();
  layout.plot_rect = QRect(QPoint(left, top), QPoint(right, bottom));

  // Bottom labels: the smallest step at which the widest label fits.
  const double width = std::max(right - left, 1);
  double x_step = StepForSpacing(ranges.x_min, ranges.x_max, width, 4 * kLabelSpacing);
  for (int attempt = 0; attempt < 64; ++attempt) {
    FillLabels(layout.bottom, ranges.x_min, ranges.x_max, x_step, model.Separators());
    const double spacing = x_step / (ranges.x_max / width - ranges.x_min / width);
    if (ranges.x_min == ranges.x_max ||
        spacing >= WidestLabel(layout.bottom, axis_metrics) + kLabelSpacing) {
      break;
    }
    x_step = NextNiceStep(x_step);
  }

  layout.bottom.map = ScaleMap(ranges.x_min, ranges.x_max, left, right);
  layout.left.map = ScaleMap(ranges.y_min, ranges.y_max, bottom, top);
  return layout;
}

ChartLayout RenderChart(const ChartModel& model, const ChartColors& colors, QPainter& painter,
                        QSize size, const RenderOptions& options) {
  const ChartLayout layout = LayoutChart(model, size);
  const QRect& panel = layout.panel;
  const QRect& plot = layout.plot_rect;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);

  // 1. Panel with its raised bevel.
  painter.fillRect(panel, colors.face);
  painter.setPen(QPen(colors.highlight, 1));
  painter.drawLine(panel.topLeft(), panel.topRight());
  painter.drawLine(panel.topLeft(), panel.bottomLeft());
  painter.setPen(QPen(colors.shadow, 1));
  painter.drawLine(panel.bottomLeft(), panel.bottomRight());
  painter.drawLine(panel.topRight(), panel.bottomRight());

  // 3. Title.
  painter.setPen(Qt::black);
  painter.setFont(TitleFont());
  painter.drawText(layout.title_rect, Qt::AlignHCenter | Qt::AlignTop, ToQString(kChartTitle));

  // 4. Back wall: an outline only.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(plot.adjusted(0, 0, -1, -1));

  // 5. Axes: grid, lines, ticks, labels, titles.
  const QFontMetrics metrics(AxisFont());
  painter.setFont(AxisFont());
  QPen grid(kGridColor, 1, Qt::DotLine);
  painter.setPen(grid);
  std::vector<int> x_pixels;
  std::vector<int> y_pixels;
  for (double v : layout.bottom.ticks) {
    x_pixels.push_back(static_cast<int>(layout.bottom.map.Pixel(v)));
  }
  for (double v : layout.left.ticks) {
    y_pixels.push_back(static_cast<int>(layout.left.map.Pixel(v)));
  }
  for (int x : x_pixels) painter.drawLine(x, plot.top() + 1, x, plot.bottom() - 1);
  for (int y : y_pixels) painter.drawLine(plot.left() + 1, y, plot.right() - 1, y);

  painter.setPen(QPen(kAxisColor, 2, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom() + 1);
  painter.drawLine(plot.left(), plot.bottom(), plot.right() + 1, plot.bottom());

  painter.setPen(QPen(kTickColor, 1));
  const int left_tick_end = plot.left() - 2;
  const int bottom_tick_start = plot.bottom() + 1;
  for (int y : y_pixels) painter.drawLine(left_tick_end - kTickLength + 1, y, left_tick_end, y);
  for (int x : x_pixels) {
    painter.drawLine(x, bottom_tick_start, x, bottom_tick_start + kTickLength - 1);
  }

  painter.setPen(Qt::black);
  const int text_height = metrics.height();
  const int label_right = left_tick_end - kTickLength - kLabelGap;
  for (std::size_t i = 0; i < y_pixels.size(); ++i) {
    const QRect r(layout.chart_rect.left(), y_pixels[i] - text_height / 2,
                  label_right - layout.chart_rect.left(), text_height);
    painter.drawText(r, Qt::AlignRight | Qt::AlignVCenter,
                     layout.left.labels[static_cast<qsizetype>(i)]);
  }
  const int label_top = bottom_tick_start + kTickLength + kLabelGap;
  for (std::size_t i = 0; i < x_pixels.size(); ++i) {
    const int w = metrics.horizontalAdvance(layout.bottom.labels[static_cast<qsizetype>(i)]);
    painter.drawText(QRect(x_pixels[i] - w / 2, label_top, w, text_height),
                     Qt::AlignLeft | Qt::AlignTop, layout.bottom.labels[static_cast<qsizetype>(i)]);
  }
  painter.drawText(
      QRect(plot.left(), label_top + text_height + kAxisTitleGap, plot.width(), text_height),
      Qt::AlignHCenter | Qt::AlignTop, ToQString(kBottomAxisTitle));
  painter.save();
  // Turned a quarter to the left, the left title reads upwards.
  painter.translate(layout.chart_rect.left(), plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRect(-plot.height() / 2, 0, plot.height(), text_height),
                   Qt::AlignHCenter | Qt::AlignTop, ToQString(kLeftAxisTitle));
  painter.restore();

  // 8. Series in list order, so the later one lies on top.
  painter.setClipRect(plot);
  for (int index = 0; index < ChartModel::kSeriesCount; ++index) {
    const Series& series = model.SeriesAt(index);
    const SeriesStyle& style = kSeriesStyles[static_cast<std::size_t>(index)];
    const std::vector<PixelPoint> points =
        CurvePixels(series.XValues(), series.YValues(), layout.bottom.map, layout.left.map,
                    plot.left(), plot.right(), options.filter_curves);
    painter.setPen(QPen(QColor::fromRgb(style.rgb), style.pen_width, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    for (const std::vector<PointF>& run :
         ClipPolyline(points, plot.left() - kClipMargin, plot.top() - kClipMargin,
                      plot.right() + kClipMargin, plot.bottom() + kClipMargin)) {
      QPolygonF polygon;
      polygon.reserve(static_cast<qsizetype>(run.size()));
      for (const PointF& p : run) polygon.append(QPointF(p.x, p.y));
      painter.drawPolyline(polygon);
    }
  }
  painter.restore();
  return layout;
}

QImage RenderChartImage(const ChartModel& model, const ChartColors& colors, QSize size,
                        const RenderOptions& options) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  RenderChart(model, colors, painter, size, options);
  return image;
}

}  // namespace chart
