#include "chart/chart_renderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>

#include "chart/chart_config.h"
#include "chart/curve_pixels.h"
#include "chart/polyline_clip.h"
#include "look/bevel.h"
#include "look/system_colours.h"

namespace chart {

namespace {

// The reach of the 2-pixel series pen: segments are cut this far outside
// the plot rectangle, beyond anything the clip lets through.
constexpr double kClipMargin = 4;

const QColor kAxisColor = Qt::black;
const QColor kTickColor = Qt::gray;  // clGray
const QColor kGridColor = Qt::gray;

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ChartColors ChartColors::FromPalette(const QPalette& palette) {
  return {look::ColourOf(look::SystemColour::kBtnFace, palette),
          look::ColourOf(look::SystemColour::kBtnHighlight, palette),
          look::ColourOf(look::SystemColour::kBtnShadow, palette)};
}

void PaintSeriesLine(QPainter& painter, const ChartLayout& layout,
                     const std::vector<PixelPoint>& points, const SeriesStyle& style) {
  const QRect& plot = layout.plot_rect;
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

ChartLayout RenderChart(const ChartModel& model, const ChartColors& colors, QPainter& painter,
                        QSize size) {
  const ChartLayout layout = LayoutChart(model, size);
  const QRect& panel = layout.panel;
  const QRect& plot = layout.plot_rect;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);

  look::PaintRaisedPanel(painter, panel, colors.face, colors.highlight, colors.shadow);

  // The title.
  painter.setPen(Qt::black);
  painter.setFont(TitleFont());
  painter.drawText(layout.title_rect, Qt::AlignHCenter | Qt::AlignTop, ToQString(kChartTitle));

  // The back wall: an outline only.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(plot.adjusted(0, 0, -1, -1));

  // The axes: grid, lines, ticks, labels, titles.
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

  // The series in list order, so the later one lies on top.
  painter.setClipRect(plot);
  for (int index = 0; index < ChartModel::kSeriesCount; ++index) {
    const Series& series = model.SeriesAt(index);
    PaintSeriesLine(painter, layout,
                    CurvePixels(series.XValues(), series.YValues(), layout.bottom.map,
                                layout.left.map, plot.left(), plot.right(), /*filter=*/true),
                    kSeriesStyles[static_cast<std::size_t>(index)]);
  }
  painter.restore();
  return layout;
}

QImage RenderChartImage(const ChartModel& model, const ChartColors& colors, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  RenderChart(model, colors, painter, size);
  return image;
}

}  // namespace chart
