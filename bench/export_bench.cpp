// Cost and size of each way the chart leaves the window, as plots pile up:
// PNG, SVG, PDF and BMP pictures, CSV points, and the two clipboard copies.
// Prints one table with ratios to one plot; targets: at 1,000 plots each
// picture export costs at most 3x its cost at one plot, and the SVG and PDF
// files are at most 3x their size at one plot (the vectors are decimated
// per pixel column as the screen's polyline is). The CSV and the copied
// points hold every stored point, so they grow with the plots by design.
//
//   build/release/bench/export_bench [repetitions] [directory]
//
// The plots have falling powers (225 for the first, towards 112.5 for the
// last), so each pixel column of the curve holds many different values: the
// decimation's worst case. Files go to a temporary directory under /dev/shm
// by default, so the figures show the program's work, not the disk's.
// Figures are medians.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "calc/number_formatter.h"
#include "calc/power_model.h"
#include "chart/chart_export.h"
#include "chart/chart_view.h"
#include "chart/core/plot_run.h"
#include "look/font_files.h"
#include "median_time.h"

namespace {

void LoadPlots(chart::ChartView& view, int plots) {
  for (int k = 0; k < plots; ++k) {
    const double power = 225 - 112.5 * k / plots;
    view.AddPlot(chart::PlotRun({calc::FormatNumber(power, {}), u"1", u"1", u"90"},
                                {power, 1, 1, 90}, power));
  }
}

struct Way {
  const char* name;
  const char* file;  // none for a clipboard copy
};

constexpr Way kWays[] = {
    {"PNG", "chart.png"},     {"SVG", "chart.svg"},  {"PDF", "chart.pdf"},
    {"BMP", "chart.bmp"},     {"CSV", "points.csv"}, {"copy picture", nullptr},
    {"copy points", nullptr},
};

struct Figure {
  double ms;
  qint64 bytes;
};

Figure Measure(chart::ChartView& view, const Way& way, const QDir& dir, int repetitions) {
  if (way.file == nullptr) {
    const bool picture = std::string(way.name) == "copy picture";
    const double ms = bench::MedianMs(repetitions, [&] {
      if (picture) {
        view.CopyPicture();
      } else {
        view.CopyPoints();
      }
    });
    const qint64 bytes = picture ? QGuiApplication::clipboard()->image().sizeInBytes()
                                 : QGuiApplication::clipboard()->text().size() * 2;
    return {ms, bytes};
  }
  const QString path = dir.filePath(QString::fromLatin1(way.file));
  const double ms =
      bench::MedianMs(repetitions, [&] { view.SaveChart(path, *chart::ExportFormatOf(path)); });
  return {ms, QFileInfo(path).size()};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  look::UseDesignedFontFiles();
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const QString base = argc > 2                        ? QString::fromLocal8Bit(argv[2])
                       : QFileInfo("/dev/shm").isDir() ? QStringLiteral("/dev/shm")
                                                       : QDir::tempPath();
  QTemporaryDir dir(base + "/export_bench-XXXXXX");
  if (!dir.isValid()) {
    std::fprintf(stderr, "cannot make a temporary directory under %s\n", qPrintable(base));
    return 1;
  }

  const int plot_counts[] = {1, 100, 1000};
  constexpr int kWayCount = static_cast<int>(std::size(kWays));
  std::vector<std::vector<Figure>> figures(std::size(plot_counts));
  for (std::size_t p = 0; p < std::size(plot_counts); ++p) {
    chart::ChartView view;
    LoadPlots(view, plot_counts[p]);
    for (const Way& way : kWays)
      figures[p].push_back(Measure(view, way, QDir(dir.path()), repetitions));
  }

  std::printf("Exports of the chart at 649 x 465, %d repetitions, medians\n\n", repetitions);
  std::printf("%-13s %9s %9s %9s %7s   %11s %11s %11s %7s\n", "way", "1 plot", "100", "1,000",
              "ratio", "1 plot", "100", "1,000", "ratio");
  std::printf("%-13s %9s %9s %9s %7s   %11s %11s %11s %7s\n", "", "ms", "ms", "ms", "", "bytes",
              "bytes", "bytes", "");
  for (int w = 0; w < kWayCount; ++w) {
    const Figure& one = figures[0][static_cast<std::size_t>(w)];
    const Figure& hundred = figures[1][static_cast<std::size_t>(w)];
    const Figure& thousand = figures[2][static_cast<std::size_t>(w)];
    std::printf("%-13s %9.2f %9.2f %9.2f %6.2fx   %11lld %11lld %11lld %6.2fx\n", kWays[w].name,
                one.ms, hundred.ms, thousand.ms, thousand.ms / one.ms,
                static_cast<long long>(one.bytes), static_cast<long long>(hundred.bytes),
                static_cast<long long>(thousand.bytes),
                static_cast<double>(thousand.bytes) / static_cast<double>(one.bytes));
  }
  std::printf(
      "\nTargets: each picture (PNG, SVG, PDF, BMP, copy picture) at 1,000 plots at most "
      "3x its time at one plot; SVG and PDF at most 3x their size.\n");
  return 0;
}
