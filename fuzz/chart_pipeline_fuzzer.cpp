// The chart pipeline: points, zoom and scroll drags, layout, ticks, labels
// and the picture, on Qt's offscreen platform.
//
// Input (read with libFuzzer's FuzzedDataProvider): a byte for the
// separators, one for a device pixel ratio (1, 1.25, 1.5 or 2: a scaled
// screen), then steps until the input ends. A step adds finite points to
// a series (one by one or as a batch; ±max, subnormals, zeros of both signs
// and any other finite bit pattern), or drags the mouse over the chart
// widget: a left-button drag (zoom in, undo, or nothing, by its direction),
// or a right-button scroll with several moves; or moves the pointer over
// the plot with no button pressed, for the read-out of the nearest point.
// Positions are taken relative to the plot rectangle of the moment, with
// some room outside it.
//
// Properties, after every step: the ranges the chart shows are finite and
// in order (min <= max), and in the layouts at the widget's ratio and at the
// input's, every label value is finite and neighbouring labels of an axis
// differ; a point read out is a stored one. At the end the whole chart is
// rendered at the input's ratio. Any sanitizer report fails the input too.
#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/chart_renderer.h"
#include "chart/chart_view.h"
#include "chart/core/curve_readout.h"
#include "fuzz_support.h"
#include "look/device_pixels.h"
#include "look/font_files.h"
#include "support/chart_image.h"

namespace {

using Limits = std::numeric_limits<double>;

// Values where the arithmetic of ranges, steps and labels is at its edges.
const double kSpecialValues[] = {
    0.0,
    -0.0,
    Limits::max(),
    -Limits::max(),
    std::nextafter(Limits::max(), 0.0),
    1.7e308,
    -1.7e308,
    1e308,
    Limits::min(),
    -Limits::min(),
    Limits::denorm_min(),
    -Limits::denorm_min(),
    1e-300,
    1e18,
    -1e18,
    999999999999999999.0,
    8e17,
    1e15,
    1.0,
    -1.0,
    1.191,
    1.1910000000000001,
    3.141592653589793,
    160.0,
    225.0,
    0.001,
    0.0005,
};

double ConsumeFiniteValue(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return in.PickValueInArray(kSpecialValues);
    case 1: {
      const double v = in.ConsumeFloatingPoint<double>();
      return std::isfinite(v) ? v : Limits::max();
    }
    case 2: {
      // Any bit pattern but infinities and NaNs.
      std::uint64_t bits = in.ConsumeIntegral<std::uint64_t>();
      if ((bits >> 52 & 0x7FF) == 0x7FF) bits ^= std::uint64_t{1} << 62;
      double v;
      std::memcpy(&v, &bits, sizeof v);
      return v;
    }
    default:
      return in.ConsumeIntegralInRange(-1000, 1000) / 4.0;
  }
}

void Send(QWidget& widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(pos), widget.mapToGlobal(QPointF(pos)), button, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// The layout of the chart at `ratio`, in device pixels, as the widget
// makes it on a screen of that ratio.
chart::ChartLayout LayoutAt(const chart::ChartView& view, qreal ratio) {
  return chart::LayoutChart(view.Model(), look::DeviceSize(view.size(), ratio), ratio);
}

// The widget's own layout (ratio 1 on the offscreen platform).
chart::ChartLayout WidgetLayout(const chart::ChartView& view) {
  return LayoutAt(view, view.devicePixelRatioF());
}

// A position near `plot` (the widget's plot rectangle, in device pixels),
// in the widget's coordinates: mostly inside it, sometimes on the axes or
// beyond the widget.
QPoint ConsumePosition(FuzzedDataProvider& in, const QRect& plot, qreal ratio) {
  const int x = plot.left() + in.ConsumeIntegralInRange(-60, plot.width() + 20);
  const int y = plot.top() + in.ConsumeIntegralInRange(-20, plot.height() + 60);
  return (QPointF(x, y) / ratio).toPoint();
}

// The same near the plot rectangle of the moment (a scroll moves it).
QPoint ConsumePosition(FuzzedDataProvider& in, const chart::ChartView& view) {
  return ConsumePosition(in, WidgetLayout(view).plot_rect, view.devicePixelRatioF());
}

void Drag(FuzzedDataProvider& in, chart::ChartView& view, Qt::MouseButton button) {
  QPoint pos = ConsumePosition(in, view);
  Send(view, QEvent::MouseButtonPress, pos, button, button);
  const int moves = in.ConsumeIntegralInRange(0, 6);
  for (int i = 0; i < moves; ++i) {
    pos = ConsumePosition(in, view);
    Send(view, QEvent::MouseMove, pos, Qt::NoButton, button);
  }
  if (in.ConsumeBool()) pos = ConsumePosition(in, view);
  Send(view, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

// The pointer over the chart with no button pressed: the widget shows the
// read-out, and the point it reads out must be one the chart stores.
void Hover(FuzzedDataProvider& in, chart::ChartView& view) {
  // A move without a button changes no range, so one layout serves all.
  const chart::ChartLayout layout = WidgetLayout(view);
  const QRect& plot = layout.plot_rect;
  const qreal ratio = view.devicePixelRatioF();
  const int moves = in.ConsumeIntegralInRange(1, 4);
  for (int i = 0; i < moves; ++i) {
    const QPoint pos = ConsumePosition(in, plot, ratio);
    Send(view, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    const QPointF device = QPointF(pos) * ratio;
    const std::optional<chart::StoredPointRef> point =
        chart::NearestStoredPoint(view.Model(), layout.bottom.map, layout.left.map,
                                  {plot.left(), plot.top(), plot.right(), plot.bottom()},
                                  {device.x(), device.y()}, chart::kReadoutRadius * ratio);
    if (!point) continue;
    if (point->series < 0 || point->series >= chart::ChartModel::kSeriesCount ||
        point->index >= view.Model().SeriesAt(point->series).Count()) {
      fuzz::Fail("the read-out names a point the chart does not store");
    }
    if (chart::ReadoutText(view.Model(), *point, chart::kReferenceLevel).empty())
      fuzz::Fail("an empty read-out");
  }
}

void AddPoints(FuzzedDataProvider& in, chart::ChartView& view) {
  const int series = in.ConsumeIntegralInRange(0, 1);
  const int count = in.ConsumeIntegralInRange(1, 48);
  std::vector<chart::SeriesPoint> points;
  for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) {
    const double x = ConsumeFiniteValue(in);
    points.push_back({x, ConsumeFiniteValue(in)});
  }
  if (in.ConsumeBool()) {
    view.AddPoints(series, points);
  } else {
    for (const chart::SeriesPoint& p : points) view.AddPoints(series, std::span(&p, 1));
  }
}

std::string Describe(const chart::AxisRanges& r) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "x %a ... %a, y %a ... %a", r.x_min, r.x_max, r.y_min, r.y_max);
  return buf;
}

void CheckAxis(const chart::AxisLayout& axis, const char* name, const chart::AxisRanges& r) {
  if (axis.labels.size() != static_cast<qsizetype>(axis.ticks.size())) {
    fuzz::Fail(std::string(name) + " axis: labels and ticks differ in number at " + Describe(r));
  }
  for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
    if (!std::isfinite(axis.ticks[i])) {
      fuzz::Fail(std::string(name) + " axis: a label value is not finite at " + Describe(r));
    }
    const auto k = static_cast<qsizetype>(i);
    if (i > 0 && axis.labels[k] == axis.labels[k - 1]) {
      fuzz::Fail(std::string(name) + " axis: neighbouring labels both read \"" +
                 axis.labels[k].toStdString() + "\" at " + Describe(r));
    }
  }
}

void CheckLayoutAt(const chart::ChartView& view, qreal ratio, const chart::AxisRanges& r) {
  const chart::ChartLayout layout = LayoutAt(view, ratio);
  CheckAxis(layout.bottom, "bottom", r);
  CheckAxis(layout.left, "left", r);
}

void Check(const chart::ChartView& view, qreal ratio) {
  const chart::AxisRanges r = view.Model().Ranges();
  const bool finite = std::isfinite(r.x_min) && std::isfinite(r.x_max) && std::isfinite(r.y_min) &&
                      std::isfinite(r.y_max);
  if (!finite || !(r.x_min <= r.x_max) || !(r.y_min <= r.y_max)) {
    fuzz::Fail("ranges not finite or not in order: " + Describe(r));
  }
  CheckLayoutAt(view, view.devicePixelRatioF(), r);
  if (ratio != view.devicePixelRatioF()) CheckLayoutAt(view, ratio, r);
}

QtMessageHandler qt_handler = nullptr;

// The offscreen platform warns on every read-out tooltip that it cannot
// raise a window; over millions of steps that buries the fuzzer's own
// output. Everything else goes on to Qt's handler.
void QuietRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message == QLatin1String("This plugin does not support raise()")) {
    return;
  }
  qt_handler(type, context, message);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qt_handler = qInstallMessageHandler(QuietRaise);
  // QApplication keeps a reference to its argument count.
  static int qt_argc = 1;
  static char* qt_argv[] = {(*argv)[0], nullptr};
  look::UseDesignedFontFiles();
  static QApplication* application = new QApplication(qt_argc, qt_argv);
  (void)application;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  chart::ChartView view;
  view.SetSeparators(fuzz::SeparatorsFor(in.ConsumeIntegral<std::uint8_t>()));
  const qreal ratio = in.PickValueInArray({1.0, 1.25, 1.5, 2.0});
  Check(view, ratio);
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
      case 0:
      case 1:
        AddPoints(in, view);
        break;
      case 2:
        Drag(in, view, Qt::LeftButton);
        break;
      case 3:
        Drag(in, view, Qt::RightButton);
        break;
      default:
        Hover(in, view);
        break;
    }
    Check(view, ratio);
  }
  const QImage image = test_support::RenderChartImage(
      view.Model(), chart::ChartColors::FromPalette(view.palette()), view.size(), ratio);
  if (image.size() != look::DeviceSize(view.size(), ratio)) {
    fuzz::Fail("the picture has another size than the chart's device pixels");
  }
  return 0;
}
