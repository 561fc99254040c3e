// Small helpers shared by the chart tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <span>

#include "calc/number_formatter.h"
#include "calc/power_model.h"
#include "chart/chart_renderer.h"
#include "chart/chart_view.h"
#include "chart/core/chart_model.h"
#include "chart/core/plot_click.h"
#include "chart/core/plot_run.h"
#include "support/chart_image.h"
#include "support/scale_map_values.h"

namespace chart::testing_support {

using test_support::InvTransform;
using test_support::RenderChartImage;

inline constexpr QRgb kGreen = 0xFF008000;
inline constexpr QRgb kRed = 0xFFFF0000;
inline constexpr QRgb kBlack = 0xFF000000;

// Panel colours that no other part of the picture uses.
inline ChartColors TestColors() {
  return {QColor(212, 208, 200), QColor(255, 255, 255), QColor(128, 128, 128),
          QColor(48, 140, 198)};
}

// The position at the fractions fx, fy of the plot rectangle of `view`, on
// a screen of ratio 1.
inline QPoint PlotPoint(const ChartView& view, double fx, double fy) {
  const QRect plot = LayoutChart(view.Model(), view.size(), 1).plot_rect;
  return {plot.left() + static_cast<int>(fx * plot.width()),
          plot.top() + static_cast<int>(fy * plot.height())};
}

// Stores one point in series `series_index` of a chart widget.
inline void AddPoint(ChartView& view, int series_index, double x, double y) {
  const SeriesPoint point{x, y};
  view.AddPoints(series_index, std::span(&point, 1));
}

// A plot of `power` as the plot command makes it (ChartView::AddPlot),
// with texts that give that power: Uc = power, Eq = Xd = 1, B = 90.
inline void AddPowerCurve(ChartView& view, double power) { view.AddPlot(PlotOf(power)); }

// One plot click on a chart widget, one point at a time in the command's
// order.
inline void AddClick(ChartView& view, double power) {
  for (int i = 0; i < calc::kCurveSampleCount; ++i) {
    const calc::CurveSample s = calc::CurvePoint(i, power);
    AddPoint(view, 0, s.x, s.y);
    AddPoint(view, 1, s.x, chart::kReferenceLevel);
  }
}

// A mouse event at `pos` (logical pixels, as Qt reports the pointer).
inline void Send(QWidget& widget, QEvent::Type type, QPointF pos, Qt::MouseButton button,
                 Qt::MouseButtons buttons) {
  QMouseEvent event(type, pos, widget.mapToGlobal(pos), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// A drag as a hand makes it: press, a move half way, a move to the end,
// release.
inline void Drag(QWidget& widget, Qt::MouseButton button, QPointF from, QPointF to) {
  Send(widget, QEvent::MouseButtonPress, from, button, button);
  Send(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
  Send(widget, QEvent::MouseMove, to, Qt::NoButton, button);
  Send(widget, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

// Left-button drags from a point of the plot by each of these moves, in
// logical pixels (designed ones, whatever the scale): only a drag beyond 16
// of them both across and down zooms.
struct ZoomMove {
  const char* name;
  QPointF move;
  bool zooms;
};
inline const ZoomMove kLeastZoomMoves[] = {
    {"16 across", {16, 40}, false},   {"16 down", {40, 16}, false},
    {"16 back", {-16, -40}, false},   {"a few pixels", {5, 5}, false},
    {"17 both ways", {17, 17}, true},
};

// Drags `view` from `from` (logical pixels) by each of kLeastZoomMoves and
// expects a zoom exactly where the move says, back to the automatic ranges
// after each.
inline void ExpectOnlyDragsBeyondTheLeastZoom(ChartView& view, QPointF from) {
  for (const ZoomMove& m : kLeastZoomMoves) {
    SCOPED_TRACE(m.name);
    ASSERT_TRUE(view.Model().IsAutomatic());
    Drag(view, Qt::LeftButton, from, from + m.move);
    EXPECT_EQ(!view.Model().IsAutomatic(), m.zooms);
    view.ShowAll();
  }
}

// The pixels of `rect` (clipped to the image) for which wanted(pixel) holds.
template <typename Wanted>
int CountPixelsWhere(const QImage& image, const QRect& rect, Wanted wanted) {
  int count = 0;
  const QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) count += wanted(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

inline int CountPixels(const QImage& image, const QRect& rect, QRgb colour) {
  return CountPixelsWhere(image, rect, [colour](QRgb p) { return p == colour; });
}

// What the widget shows on the screen: its paint, grabbed as RGB32.
inline QImage ScreenOf(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline bool IsDark(QRgb p) { return qRed(p) + qGreen(p) + qBlue(p) < 200; }

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A BMP file read back by Qt's reader, as RGB32.
inline QImage ReadBmp(const QString& path) {
  return QImage::fromData(ReadAll(path), "BMP").convertToFormat(QImage::Format_RGB32);
}

}  // namespace chart::testing_support
