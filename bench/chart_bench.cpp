// Cost of the plot command and of a repaint as clicks pile up, and the
// memory per stored point. Prints one table with ratios to the first click;
// targets: click and repaint at 1,000 earlier clicks at most 3x the first,
// at most 17 bytes per stored point. A second table times the pointer
// read-out at 1, 100, 1,000 and 10,000 clicks.
//
//   build/release/bench/chart_bench [--ratio R] [repetitions] [directory for 1.bmp]
//
// --ratio R runs on a screen of device pixel ratio R (QT_SCALE_FACTOR; 1
// unless given): at 2, as on a desktop at 200 %, the chart is drawn and
// exported at 1298 x 930 pixels.
//
// The file goes to a temporary directory under /dev/shm by default (memory,
// so the figures show the program's work, not the disk's flush latency,
// which on a shared disk varies between 2 and 20 ms); name a directory on a
// disk to include that.
//
// A click is RunPlotCommand with the starting inputs, the export of "1.bmp"
// into a temporary directory included, on a chart that got its earlier
// clicks one by one the same way (so its series have the spare room that
// real use leaves them). Up to 100 earlier clicks every repetition starts
// from a fresh chart; with 1,000 the repetitions are consecutive clicks on
// one chart (1,000 ... 1,000 + repetitions - 1 earlier clicks). Figures are
// medians; "worst" is the slowest repetition, which includes the occasional
// growth of the series buffers (every 1/16 of their size).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSize>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "calc/power_model.h"
#include "chart/chart_layout.h"
#include "chart/chart_view.h"
#include "chart/core/curve_readout.h"
#include "chart/plot_command.h"
#include "look/device_pixels.h"
#include "look/font_files.h"

namespace {

using Clock = std::chrono::steady_clock;

// The fields' texts of a fresh window.
calc::FieldTextSource StartFields() {
  return [](calc::PowerField f) {
    return std::u16string(app::kInitialFieldTexts[static_cast<std::size_t>(f)]);
  };
}

// `clicks` clicks with the starting inputs, added as the plot command adds
// them but without writing the file.
void LoadClicks(chart::ChartView& view, int clicks) {
  std::array<chart::SeriesPoint, calc::kCurveSampleCount> curve;
  std::array<chart::SeriesPoint, calc::kCurveSampleCount> line;
  for (int i = 0; i < calc::kCurveSampleCount; ++i) {
    const calc::CurveSample s = calc::CurvePoint(i, 225);
    curve[static_cast<std::size_t>(i)] = {s.x, s.y};
    line[static_cast<std::size_t>(i)] = {s.x, chart::kReferenceLevel};
  }
  for (int k = 0; k < clicks; ++k) {
    view.AddPoints(0, curve);
    view.AddPoints(1, line);
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Timing {
  double median;
  double best;
  double worst;
  double insert_median;  // the part of the click that stores the points
};

Timing ClickMs(int clicks, int repetitions) {
  std::vector<double> times;
  std::vector<double> inserts;
  std::unique_ptr<chart::ChartView> shared;
  for (int r = 0; r < repetitions; ++r) {
    std::unique_ptr<chart::ChartView> fresh;
    chart::ChartView* view;
    // One export first, into another file, so that the chart's image and
    // file buffers exist: the figures compare clicks in a running window,
    // not the first-time cost of 2.4 MB of fresh memory.
    if (clicks <= 100) {
      fresh = std::make_unique<chart::ChartView>();
      LoadClicks(*fresh, clicks);
      fresh->SaveChartBitmap("warm-up.bmp");
      view = fresh.get();
    } else {
      if (!shared) {
        shared = std::make_unique<chart::ChartView>();
        LoadClicks(*shared, clicks);
        shared->SaveChartBitmap("warm-up.bmp");
      }
      view = shared.get();
    }
    const auto start = Clock::now();
    chart::RunPlotCommand(StartFields(), *view, {});
    times.push_back(Milliseconds(start, Clock::now()));
  }
  // The storage part alone, on the same kind of chart.
  for (int r = 0; r < repetitions; ++r) {
    chart::ChartView view;
    LoadClicks(view, std::min(clicks, 100));
    if (clicks > 100) LoadClicks(view, clicks - 100);
    const auto start = Clock::now();
    LoadClicks(view, 1);
    inserts.push_back(Milliseconds(start, Clock::now()));
    if (clicks > 100) break;  // one chart of 1,000 clicks takes long to build
  }
  return {Median(times), *std::min_element(times.begin(), times.end()),
          *std::max_element(times.begin(), times.end()), Median(inserts)};
}

// A full screen repaint of the shown widget, synchronous.
double RepaintMs(int clicks, int repetitions) {
  chart::ChartView view;
  LoadClicks(view, clicks + 1);
  view.show();
  QApplication::processEvents();
  std::vector<double> times;
  for (int r = 0; r < repetitions; ++r) {
    const auto start = Clock::now();
    view.repaint();
    times.push_back(Milliseconds(start, Clock::now()));
  }
  return Median(times);
}

// Heap bytes per stored point after `clicks` clicks.
double BytesPerPoint(int clicks) {
  chart::ChartView view;
  LoadClicks(view, clicks);
  std::size_t bytes = 0;
  std::size_t points = 0;
  for (int s = 0; s < chart::ChartModel::kSeriesCount; ++s) {
    bytes += view.Model().SeriesAt(s).HeapBytes();
    points += view.Model().SeriesAt(s).Count();
  }
  return static_cast<double>(bytes) / static_cast<double>(points);
}

// `clicks` clicks with falling powers (225 for the first, towards 112.5 for
// the last), stored as the clicks one by one would store them but in one
// batch per series, so that 10,000 clicks load in a moment.
void LoadVariedClicks(chart::ChartView& view, int clicks) {
  std::vector<chart::SeriesPoint> curve;
  std::vector<chart::SeriesPoint> line;
  const auto count = static_cast<std::size_t>(clicks) * calc::kCurveSampleCount;
  curve.reserve(count);
  line.reserve(count);
  // Sample by sample, each sample's clicks in click order: ascending x with
  // the equal ones in the order the clicks add them.
  for (int i = 0; i < calc::kCurveSampleCount; ++i) {
    for (int k = 0; k < clicks; ++k) {
      const calc::CurveSample s = calc::CurvePoint(i, 225 - 112.5 * k / clicks);
      curve.push_back({s.x, s.y});
      line.push_back({s.x, chart::kReferenceLevel});
    }
  }
  view.AddPoints(0, curve);
  view.AddPoints(1, line);
}

struct ReadoutTiming {
  double near_us;   // the pointer just below the peak
  double empty_us;  // nothing within reach: every angle in reach is scanned
  double move_us;   // the widget's whole handling of a move to the peak
};

double MedianMicroseconds(int repetitions, const std::function<void()>& work) {
  std::vector<double> times;
  for (int r = 0; r < repetitions; ++r) {
    const auto start = Clock::now();
    work();
    times.push_back(Milliseconds(start, Clock::now()) * 1000);
  }
  return Median(times);
}

// One read-out: the nearest point and its text, for a layout made once (as
// a paint makes it); and a mouse move sent to the shown chart, which makes
// the layout, reads out and updates the tooltip.
ReadoutTiming ReadoutUs(int clicks, int repetitions) {
  chart::ChartView view;
  LoadVariedClicks(view, clicks);
  view.show();
  QApplication::processEvents();
  const chart::ChartModel& model = view.Model();
  // The layout of the picture, in device pixels on a scaled screen.
  const qreal ratio = view.devicePixelRatioF();
  const chart::ChartLayout layout =
      chart::LayoutChart(model, look::DeviceSize(view.size(), ratio), ratio);
  const QRect& plot = layout.plot_rect;
  const chart::PixelBounds bounds{plot.left(), plot.top(), plot.right(), plot.bottom()};
  const double peak_x = calc::CurvePoint(180, 0).x;
  const QPoint near(static_cast<int>(layout.bottom.map.Pixel(peak_x)),
                    static_cast<int>(layout.left.map.Pixel(225)) + 2);
  const QPoint empty(near.x(), static_cast<int>(layout.left.map.Pixel(60)));
  std::size_t sink = 0;
  const auto read_out = [&](QPoint at) {
    const auto point = chart::NearestStoredPoint(
        model, layout.bottom.map, layout.left.map, bounds,
        {static_cast<double>(at.x()), static_cast<double>(at.y())}, chart::kReadoutRadius * ratio);
    if (point) sink += chart::ReadoutText(model, *point, chart::kReferenceLevel).size();
  };
  ReadoutTiming timing{};
  timing.near_us = MedianMicroseconds(repetitions, [&] { read_out(near); });
  timing.empty_us = MedianMicroseconds(repetitions, [&] { read_out(empty); });
  if (sink == 0) std::printf("(no point found at the peak)\n");
  timing.move_us = MedianMicroseconds(repetitions, [&] {
    const QPointF logical = QPointF(near) / ratio;
    QMouseEvent move(QEvent::MouseMove, logical, view.mapToGlobal(logical), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
  });
  return timing;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  double ratio = 1;
  if (args.size() > 2 && std::string(args[1]) == "--ratio") {
    ratio = std::atof(args[2]);
    if (!(ratio > 0 && ratio <= 8)) {
      std::fprintf(stderr, "--ratio takes a device pixel ratio above 0 and up to 8\n");
      return 2;
    }
    args.erase(args.begin() + 1, args.begin() + 3);
  }
  // Before the application exists: Qt reads it once.
  qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_argc = static_cast<int>(args.size());
  look::UseDesignedFontFiles();
  QApplication app(qt_argc, args.data());
  const int repetitions = args.size() > 1 ? std::max(1, std::atoi(args[1])) : 21;
  const QString base = args.size() > 2                 ? QString::fromLocal8Bit(args[2])
                       : QFileInfo("/dev/shm").isDir() ? QStringLiteral("/dev/shm")
                                                       : QDir::tempPath();
  QTemporaryDir dir(base + "/chart_bench-XXXXXX");
  if (!dir.isValid() || !QDir::setCurrent(dir.path())) {
    std::fprintf(stderr, "cannot work in a temporary directory under %s\n", qPrintable(base));
    return 1;
  }

  QSize picture;
  {
    // Fonts, image formats and the file system warm up outside the figures.
    chart::ChartView warm_up;
    chart::RunPlotCommand(StartFields(), warm_up, {});
    picture = warm_up.grab().size();  // the screen's paint path
  }
  std::printf("chart benchmark, medians and bests of %d runs, %s platform, 1.bmp in %s\n",
              repetitions, qPrintable(QApplication::platformName()), qPrintable(dir.path()));
  std::printf("device pixel ratio %g: the chart is %d x %d pixels\n", app.devicePixelRatio(),
              picture.width(), picture.height());
  std::printf("%8s %9s | %9s %6s %9s %6s %9s %9s | %10s %6s | %11s\n", "earlier", "points",
              "click ms", "ratio", "best ms", "ratio", "worst ms", "insert ms", "repaint ms",
              "ratio", "bytes/point");
  std::printf("%8s %9s |\n", "clicks", "/series");
  Timing first_click{};
  double first_repaint = 0;
  for (int clicks : {0, 10, 100, 1000}) {
    const Timing click = ClickMs(clicks, repetitions);
    const double repaint = RepaintMs(clicks, repetitions);
    const double bytes = BytesPerPoint(clicks + 1);
    if (clicks == 0) {
      first_click = click;
      first_repaint = repaint;
    }
    std::printf("%8d %9d | %9.3f %6.2f %9.3f %6.2f %9.3f %9.3f | %10.3f %6.2f | %11.3f\n", clicks,
                (clicks + 1) * calc::kCurveSampleCount, click.median,
                click.median / first_click.median, click.best, click.best / first_click.best,
                click.worst, click.insert_median, repaint, repaint / first_repaint, bytes);
  }
  std::printf("targets: ratios <= 3.00 at 1000 earlier clicks, bytes/point <= 17\n");

  // Many more repetitions: a read-out takes microseconds.
  const int readout_repetitions = repetitions * 20 + 1;
  std::printf("\npointer read-out, medians of %d, microseconds\n", readout_repetitions);
  std::printf("%8s %9s | %9s %6s | %9s %6s | %9s %6s\n", "clicks", "points", "near us", "ratio",
              "empty us", "ratio", "move us", "ratio");
  std::printf("%8s %9s |\n", "", "/series");
  ReadoutTiming first_readout{};
  for (int clicks : {1, 100, 1000, 10000}) {
    const ReadoutTiming t = ReadoutUs(clicks, readout_repetitions);
    if (clicks == 1) first_readout = t;
    std::printf("%8d %9d | %9.2f %6.2f | %9.2f %6.2f | %9.2f %6.2f\n", clicks,
                clicks * calc::kCurveSampleCount, t.near_us, t.near_us / first_readout.near_us,
                t.empty_us, t.empty_us / first_readout.empty_us, t.move_us,
                t.move_us / first_readout.move_us);
  }
  std::printf(
      "near: the nearest point and its text, pointer 2 px below the peak; empty: nothing\n"
      "within reach, every angle within the radius scanned; move: a mouse move sent to the\n"
      "chart (layout, read-out, tooltip)\n");
  return 0;
}
