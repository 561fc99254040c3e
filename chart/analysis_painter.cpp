#include "chart/analysis_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "calc/power_model.h"
#include "chart/core/analysis_marks.h"
#include "chart/core/scale_map.h"
#include "chart/qt_text.h"
#include "look/device_pixels.h"

namespace chart {

namespace {

const QColor kLevelColour = QColor::fromRgb(kSeriesStyles[kReferenceSeries].rgb);
const QColor kAcceleratingColour(255, 140, 0, 128);
const QColor kDeceleratingColour(30, 144, 255, 128);

// A value's position, held within reach of the plot: far beyond it a point
// changes nothing inside, and the painter is spared huge coordinates.
QPointF PointOf(const ChartLayout& layout, double x, double y) {
  const double limit = static_cast<double>(kPixelLimit);
  return {std::clamp(layout.bottom.map.Transform(x), -limit, limit),
          std::clamp(layout.left.map.Transform(y), -limit, limit)};
}

QPolygonF PolygonOf(const ChartLayout& layout, const std::vector<ValuePoint>& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const ValuePoint& p : points) polygon.append(PointOf(layout, p.x, p.y));
  return polygon;
}

// The label's box beside `at`: above it, to its left when `left`, else to
// its right, moved into the plot rectangle (less a margin) when it would
// reach beyond.
QRect LabelBox(const QRect& plot, QPointF at, QSize text, int gap, bool left) {
  QRect box(QPoint(0, 0), text + QSize(2 * gap, 0));
  box.moveBottom(static_cast<int>(std::lround(at.y())) - gap);
  const int x = static_cast<int>(std::lround(at.x()));
  if (left) {
    box.moveRight(x - gap);
  } else {
    box.moveLeft(x + gap);
  }
  const QRect inside = plot.adjusted(gap, gap, -gap, -gap);
  box.moveLeft(std::clamp(box.left(), inside.left(),
                          std::max(inside.left(), inside.right() - box.width() + 1)));
  box.moveTop(std::clamp(box.top(), inside.top(),
                         std::max(inside.top(), inside.bottom() - box.height() + 1)));
  return box;
}

}  // namespace

void PaintAnalysis(QPainter& painter, const ChartLayout& layout, const ChartModel& model,
                   const Analysis& analysis, const QColor& panel, const QColor& selection) {
  if (!ShowsAnything(analysis, /*screen=*/true)) return;
  const ChartMetrics& m = layout.metrics;
  const QRect& plot = layout.plot_rect;
  const qreal ratio = m.ratio;
  painter.save();
  painter.setClipRect(plot);
  painter.setRenderHint(QPainter::Antialiasing, true);

  if (ShowsLevelLine(analysis)) {
    const double y = PointOf(layout, 0, analysis.level).y();
    QPen pen(kLevelColour, m.PenWidth(2), Qt::DashLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right() + 1, y));
  }

  const AnalysisMarks marks = MarksOf(model, analysis);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAcceleratingColour);
  for (const std::vector<ValuePoint>& region : marks.accelerating) {
    painter.drawPolygon(PolygonOf(layout, region));
  }
  painter.setBrush(kDeceleratingColour);
  for (const std::vector<ValuePoint>& region : marks.decelerating) {
    painter.drawPolygon(PolygonOf(layout, region));
  }
  if (marks.clearing_angle) {
    const double x = PointOf(layout, *marks.clearing_angle, 0).x();
    painter.setPen(QPen(Qt::black, look::DevicePixels(1, ratio), Qt::DashDotLine, Qt::FlatCap));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom() + 1));
  }

  if (analysis.emphasised != 0 && analysis.emphasised <= model.Plots().size()) {
    const double amplitude = model.Plots()[analysis.emphasised - 1].Amplitude();
    QPolygonF curve;
    curve.reserve(calc::kCurveSampleCount);
    for (int i = 0; i < calc::kCurveSampleCount; ++i) {
      const calc::CurveSample s = calc::CurvePoint(i, amplitude);
      curve.append(PointOf(layout, s.x, s.y));
    }
    painter.setPen(QPen(selection, m.PenWidth(4), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(curve);
  }

  const int dot = look::DevicePixels(7, ratio);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (const ValuePoint& p : marks.crossings) {
    painter.drawEllipse(PointOf(layout, p.x, p.y), dot / 2.0, dot / 2.0);
  }

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(m.axis_font);
  const QFontMetrics metrics(m.axis_font);
  const int gap = look::DevicePixels(3, ratio);
  for (std::size_t i = 0; i < marks.labels.size(); ++i) {
    const QString text = ToQString(marks.labels[i].text);
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    // The first label (δ0) to the left of its point, the next (δкр, to the
    // right of δ0) to the right of its own: they never meet.
    const QRect box = LabelBox(plot, PointOf(layout, marks.labels[i].at.x, marks.labels[i].at.y),
                               size, gap, i == 0);
    painter.fillRect(box, panel);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
  }
  painter.restore();
}

}  // namespace chart
