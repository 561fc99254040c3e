// The analysis dialog's cost as plots pile up: opening it, and bringing it
// up to date after a plot (its table, choosers and result, and its paint),
// at 1, 100 and 1,000 curves; and a plot click of the window (with "1.bmp"
// and the repaints) with the dialog open against one with it closed.
//
//   build/bench/bench/analysis_bench [repetitions]
//
// Targets: at 1,000 curves an update under one frame (16 ms) and at most
// 3x its cost at one curve; a click with the dialog open at most 1.5x a
// click without it. Each measurement adds its plots, so "1 curve" is 1 to
// 1 + 2 x repetitions of them. Figures are medians, on Qt's offscreen platform
// with a screen of 1920 x 1080, a desktop's (at the platform's own 800 x 600
// the dialog is narrower than its table, which then repaints a horizontal
// scroll bar at every update), the working directory a temporary one under
// /dev/shm.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/analysis_dialog.h"
#include "app/form1.h"
#include "calc/power_model.h"
#include "chart/chart_view.h"
#include "chart/core/plot_run.h"
#include "look/font_files.h"
#include "median_time.h"

namespace {

using Clock = std::chrono::steady_clock;

// A plot of falling power, as the k-th of many.
chart::PlotRun Run(int k) {
  const calc::PowerInputs inputs{100, 90, 40 + 0.01 * k, 90};
  return chart::PlotRun({u"100", u"90", u"40", u"90"}, inputs, calc::ComputePower(inputs));
}

struct Figures {
  double open_ms;
  double update_ms;
  double click_closed_ms;
  double click_open_ms;
};

Figures Measure(int curves, int repetitions) {
  Figures f{};
  app::TForm1 form;
  form.show();
  QApplication::processEvents();
  auto* chart = form.findChild<chart::ChartView*>(QStringLiteral("Chart1"));
  for (int k = 0; k < curves; ++k) chart->AddPlot(Run(k));
  QApplication::processEvents();

  // The first opening makes the dialog and reads every curve.
  {
    const Clock::time_point start = Clock::now();
    form.OpenAnalysis();
    auto* dialog = form.findChild<app::AnalysisDialog*>(QStringLiteral("AnalysisDialog"));
    dialog->repaint();
    f.open_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  auto* dialog = form.findChild<app::AnalysisDialog*>(QStringLiteral("AnalysisDialog"));
  QApplication::processEvents();
  int k = curves;
  // A plot and all it causes: the passes of the event loop after the first
  // run what the first one put off (a view lays its rows out on a timer of
  // its own, and paints them after that).
  const auto plot = [&] {
    chart->AddPlot(Run(k++));
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
  };
  // A plot and the repaints it causes with the dialog open, and one with it
  // closed, in pairs, in turns which comes first (the chart's own cost grows
  // a little with every plot): the median difference is the dialog's
  // update, its paint included. Showing it again (and the rows it catches
  // up on) is not timed.
  std::vector<double> differences;
  for (int i = 0; i < repetitions; ++i) {
    double open = 0;
    double closed = 0;
    for (int j = 0; j < 2; ++j) {
      const bool shown = (i + j) % 2 == 0;
      dialog->setVisible(shown);
      QApplication::processEvents();
      (shown ? open : closed) = bench::MedianMs(1, plot);
    }
    differences.push_back(open - closed);
  }
  std::sort(differences.begin(), differences.end());
  f.update_ms = differences[differences.size() / 2];
  dialog->hide();
  QApplication::processEvents();

  // The window's plot click, with its "1.bmp".
  auto* button = form.findChild<QWidget*>(QStringLiteral("Button2"));
  const auto click = [&] {
    QTest::mouseClick(button, Qt::LeftButton);
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
  };
  f.click_closed_ms = bench::MedianMs(repetitions, click);
  form.OpenAnalysis();
  QApplication::processEvents();
  f.click_open_ms = bench::MedianMs(repetitions, click);
  dialog->hide();
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const QString base =
      QFileInfo("/dev/shm").isDir() ? QStringLiteral("/dev/shm") : QDir::tempPath();
  QTemporaryDir dir(base + "/analysis_bench-XXXXXX");
  if (!dir.isValid()) {
    std::fprintf(stderr, "cannot make a temporary directory under %s\n", qPrintable(base));
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    const QString screens = dir.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920,)"
                   R"( "height": 1080, "logicalDpi": 96, "logicalBpi": 96, "dpr": 1}]})") < 0) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(screens));
      return 1;
    }
    file.close();
    qputenv("QT_QPA_PLATFORM",
            QFile::encodeName(QStringLiteral("offscreen:configfile=") + screens));
  }
  look::UseDesignedFontFiles();
  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  if (!QDir::setCurrent(dir.path())) {
    std::fprintf(stderr, "cannot work in %s\n", qPrintable(dir.path()));
    return 1;
  }

  Measure(1, 1);  // Qt's fonts, styles and caches, made once
  const int counts[] = {1, 100, 1000};
  std::vector<Figures> figures;
  for (int curves : counts) figures.push_back(Measure(curves, repetitions));

  std::printf("The analysis dialog, %d repetitions, medians, in ms\n\n", repetitions);
  std::printf("%-28s %9s %9s %9s %9s\n", "", "1 curve", "100", "1,000", "ratio");
  const auto row = [&](const char* name, double Figures::*field) {
    std::printf("%-28s %9.2f %9.2f %9.2f %8.2fx\n", name, figures[0].*field, figures[1].*field,
                figures[2].*field,
                figures[0].*field > 0 ? figures[2].*field / figures[0].*field : 0.0);
  };
  row("open the dialog", &Figures::open_ms);
  row("update after a plot", &Figures::update_ms);
  row("plot click, dialog closed", &Figures::click_closed_ms);
  row("plot click, dialog open", &Figures::click_open_ms);
  std::printf("%-28s", "click open / closed");
  for (const Figures& f : figures) std::printf(" %8.2fx", f.click_open_ms / f.click_closed_ms);
  std::printf(
      "\n\nTargets: an update at 1,000 curves under 16 ms and at most 3x its cost at one "
      "curve; a click with the dialog open at most 1.5x one with it closed.\n");
  return 0;
}
