#include "chart/chart_renderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "calc/utf16.h"
#include "chart/analysis_painter.h"
#include "chart/core/axis_label_text.h"
#include "chart/core/chart_config.h"
#include "chart/core/curve_pixels.h"
#include "chart/core/polyline_clip.h"
#include "chart/qt_text.h"
#include "chart/series_line.h"
#include "look/bevel.h"
#include "look/device_pixels.h"
#include "look/system_colours.h"

namespace chart {

namespace {

const QColor kAxisColor = Qt::black;
const QColor kTickColor = Qt::gray;  // clGray
const QColor kGridColor = Qt::gray;

// The dots of a dotted line filling `line` (vertical when it is taller than
// wide), added to `dots`: as long as the line is thick, `gap` pixels apart,
// the first at its start. Each dot is a rectangle of whole pixels, so the
// dots stay whole at any scale.
void AddDots(std::vector<QRect>& dots, const QRect& line, int gap) {
  if (line.isEmpty()) return;  // a plot too small to have room inside its wall
  const bool vertical = line.height() > line.width();
  const int dot = vertical ? line.width() : line.height();
  const int length = vertical ? line.height() : line.width();
  for (int at = 0; at < length; at += dot + gap) {
    const int n = std::min(dot, length - at);
    dots.push_back(vertical ? QRect(line.left(), line.top() + at, dot, n)
                            : QRect(line.left() + at, line.top(), n, dot));
  }
}

}  // namespace

ChartColors ChartColors::FromPalette(const QPalette& palette) {
  return {look::ColourOf(look::SystemColour::kBtnFace, palette),
          look::ColourOf(look::SystemColour::kBtnHighlight, palette),
          look::ColourOf(look::SystemColour::kBtnShadow, palette),
          palette.color(QPalette::Active, QPalette::Highlight)};
}

ChartLayout RenderChart(const ChartModel& model, const ChartColors& colors, QPainter& painter,
                        QSize size, qreal ratio, CurvePlacement curves, const Analysis& analysis) {
  const ChartLayout layout = LayoutChart(model, size, ratio);
  const ChartMetrics& m = layout.metrics;
  const QRect& panel = layout.panel;
  const QRect& plot = layout.plot_rect;
  const int line = m.line;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);

  look::PaintRaisedPanel(painter, panel, colors.face, colors.highlight, colors.shadow, line);

  // The title.
  painter.setPen(Qt::black);
  painter.setFont(m.title_font);
  painter.drawText(layout.title_rect, Qt::AlignHCenter | Qt::AlignTop, ToQString(kChartTitle));

  // The back wall: an outline only.
  look::PaintFrame(painter, plot, line, Qt::black, Qt::black);

  // The axes: grid, lines, ticks, labels, titles.
  std::vector<int> x_pixels;
  std::vector<int> y_pixels;
  for (double v : layout.bottom.ticks) {
    x_pixels.push_back(static_cast<int>(layout.bottom.map.Pixel(v)));
  }
  for (double v : layout.left.ticks) {
    y_pixels.push_back(static_cast<int>(layout.left.map.Pixel(v)));
  }
  // Inside the wall.
  const int inner_height = plot.height() - 2 * line;
  const int inner_width = plot.width() - 2 * line;
  // Some thousand dots, filled in one call.
  std::vector<QRect> dots;
  for (int x : x_pixels) AddDots(dots, QRect(x, plot.top() + line, line, inner_height), m.grid_gap);
  for (int y : y_pixels) AddDots(dots, QRect(plot.left() + line, y, inner_width, line), m.grid_gap);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kGridColor);
  painter.drawRects(dots.data(), static_cast<int>(dots.size()));
  painter.restore();

  // The left axis line widens the wall outwards, the bottom one inwards.
  const int axis_outside = m.axis_line - line;
  painter.fillRect(QRect(QPoint(plot.left() - axis_outside, plot.top()),
                         QPoint(plot.left() + line - 1, plot.bottom())),
                   kAxisColor);
  painter.fillRect(QRect(QPoint(plot.left(), plot.bottom() - m.axis_line + 1), plot.bottomRight()),
                   kAxisColor);

  const int left_tick_end = plot.left() - axis_outside - 1;
  const int bottom_tick_start = plot.bottom() + 1;
  for (int y : y_pixels) {
    painter.fillRect(left_tick_end - m.tick_length + 1, y, m.tick_length, line, kTickColor);
  }
  for (int x : x_pixels) painter.fillRect(x, bottom_tick_start, line, m.tick_length, kTickColor);

  painter.setPen(Qt::black);
  painter.setFont(m.axis_font);
  const QFontMetrics metrics(m.axis_font);
  const int text_height = metrics.height();
  const int label_right = left_tick_end - m.tick_length - m.label_gap;
  for (std::size_t i = 0; i < y_pixels.size(); ++i) {
    const QRect r(layout.chart_rect.left(), y_pixels[i] - text_height / 2,
                  label_right - layout.chart_rect.left(), text_height);
    painter.drawText(r, Qt::AlignRight | Qt::AlignVCenter,
                     layout.left.labels[static_cast<qsizetype>(i)]);
  }
  const int label_top = bottom_tick_start + m.tick_length + m.label_gap;
  for (std::size_t i = 0; i < x_pixels.size(); ++i) {
    const int w = metrics.horizontalAdvance(layout.bottom.labels[static_cast<qsizetype>(i)]);
    painter.drawText(QRect(x_pixels[i] - w / 2, label_top, w, text_height),
                     Qt::AlignLeft | Qt::AlignTop, layout.bottom.labels[static_cast<qsizetype>(i)]);
  }
  painter.drawText(
      QRect(plot.left(), label_top + text_height + m.axis_title_gap, plot.width(), text_height),
      Qt::AlignHCenter | Qt::AlignTop, ToQString(kBottomAxisTitle));
  painter.save();
  // Turned a quarter to the left, the left title reads upwards; the glyphs
  // are drawn turned, at the picture's resolution.
  painter.translate(layout.chart_rect.left(), plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRect(-plot.height() / 2, 0, plot.height(), text_height),
                   Qt::AlignHCenter | Qt::AlignTop, ToQString(kLeftAxisTitle));
  painter.restore();

  // The series in list order, so the later one lies on top.
  painter.setClipRect(plot);
  for (int index = 0; index < ChartModel::kSeriesCount; ++index) {
    const Series& series = model.SeriesAt(index);
    const SeriesStyle& style = kSeriesStyles[static_cast<std::size_t>(index)];
    const int pen_width = m.PenWidth(style.pen_width);
    if (curves == CurvePlacement::kExact) {
      PaintSeriesLine(painter, layout,
                      CurvePoints(series.XValues(), series.YValues(), layout.bottom.map,
                                  layout.left.map, plot.left(), plot.right(), pen_width),
                      style);
    } else {
      PaintSeriesLine(painter, layout,
                      CurvePixels(series.XValues(), series.YValues(), layout.bottom.map,
                                  layout.left.map, plot.left(), plot.right(), pen_width,
                                  /*filter=*/true),
                      style);
    }
  }
  painter.restore();
  PaintAnalysis(painter, layout, model, analysis, colors.face, colors.selection);
  return layout;
}

const QImage& RenderChartInto(QImage& image, const ChartModel& model, const ChartColors& colors,
                              QSize size, qreal ratio, const Analysis& analysis) {
  const QSize device = look::DeviceSize(size, ratio);
  if (image.size() != device || image.format() != QImage::Format_RGB32) {
    image = QImage(device, QImage::Format_RGB32);
  }
  if (image.isNull()) return image;  // an empty widget has no picture
  // Painted in its own pixels, then shown one of them per device pixel.
  image.setDevicePixelRatio(1);
  {
    QPainter painter(&image);  // detaches first if a caller still shares the image
    RenderChart(model, colors, painter, device, ratio, CurvePlacement::kWholePixels, analysis);
  }
  image.setDevicePixelRatio(ratio);
  return image;
}

std::u32string PictureCharacters(const calc::NumberSeparators& separators) {
  std::u32string characters = LabelCharacters(separators);
  for (const std::u16string_view title : kChartTitles) calc::AppendCodePoints(characters, title);
  return characters;
}

}  // namespace chart
