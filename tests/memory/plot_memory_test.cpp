// Heap in use after many plot clicks: the stored points and the plots'
// records, and nothing else, may grow.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/form1.h"
#include "calc/power_model.h"
#include "chart/chart_view.h"
#include "chart/core/plot_run.h"
#include "chart/plot_command.h"
#include "heap_in_use.h"
#include "support/field_texts.h"

namespace {

using Clock = std::chrono::steady_clock;

// The fields' texts of a fresh window.
calc::FieldTextSource StartFields() { return test_support::Fields(app::kInitialFieldTexts); }

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The series hold 16 bytes a point and grow by 1/16 (chart/core/series.h), so
// at most 17 bytes a point. The slack is for what is not a point: the
// series' spare room at the start (under 17 bytes for each of the warm-up
// clicks' points), the allocator's rounding of the four large buffers
// (x and y of both series, mapped pages of 4 KB), and whatever Qt's caches
// (fonts, glyphs, the painter's state) might still add after the warm-up.
// Measured: about 7 KB beyond the series' own buffers.
constexpr std::ptrdiff_t kBytesPerPoint = 17;
constexpr std::ptrdiff_t kSlack = 64 * 1024;
// A plot's record in the chart's list of plots, which may have twice the
// room it uses. The texts of a click repeated on the same fields are the
// previous click's (chart::PlotRun::ShareTextsWith), so they add nothing.
constexpr std::ptrdiff_t kBytesPerPlot = 2 * sizeof(chart::PlotRun);

// Where the file goes: memory, when the system has it, so that the test
// costs the program's work and not 12 GB of disk writes and flushes.
QString ScratchRoot() {
  const QString shm = QStringLiteral("/dev/shm");
  return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
}

std::ptrdiff_t SeriesBytes(const chart::ChartView& view) {
  return static_cast<std::ptrdiff_t>(view.Model().SeriesAt(0).HeapBytes() +
                                     view.Model().SeriesAt(1).HeapBytes());
}

TEST(PlotMemory, TenThousandClicksGrowTheHeapByTheStoredPointsOnly) {
  constexpr int kClicks = 10'000;
  QTemporaryDir dir(ScratchRoot() + QStringLiteral("/power-angle-memory-XXXXXX"));
  ASSERT_TRUE(dir.isValid());
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));

  chart::ChartView view;
  // Warm-up: the picture, the file's bytes and Qt's font caches are made
  // by the first clicks.
  for (int i = 0; i < 2; ++i) chart::RunPlotCommand(StartFields(), view, {});
  const std::size_t points_before =
      view.Model().SeriesAt(0).Count() + view.Model().SeriesAt(1).Count();
  const std::ptrdiff_t series_before = SeriesBytes(view);
  const std::ptrdiff_t heap_before = memory_test::HeapInUse();

  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kClicks; ++i) chart::RunPlotCommand(StartFields(), view, {});
  const double seconds = Seconds(Clock::now() - start);

  const std::ptrdiff_t grown = memory_test::HeapInUse() - heap_before;
  const std::ptrdiff_t series_grown = SeriesBytes(view) - series_before;
  const auto points = static_cast<std::ptrdiff_t>(view.Model().SeriesAt(0).Count() +
                                                  view.Model().SeriesAt(1).Count() - points_before);
  ASSERT_TRUE(QDir::setCurrent(previous));
  EXPECT_EQ(points, kClicks * 2 * calc::kCurveSampleCount);
  std::printf(
      "[ memory   ] %d plot clicks in %.1f s (%.2f ms each): heap grew by %td bytes for %td "
      "points, %.2f bytes a point; %td bytes beyond the series' buffers\n",
      kClicks, seconds, 1000 * seconds / kClicks, grown, points,
      static_cast<double>(grown) / static_cast<double>(points), grown - series_grown);
  EXPECT_LE(grown, kBytesPerPoint * points + kBytesPerPlot * kClicks + kSlack);
  EXPECT_LE(grown - series_grown, kBytesPerPlot * kClicks + kSlack);
  // The measurement sees the points themselves (16 bytes each at least), so
  // the bound above is not met by missing them.
  EXPECT_GE(grown, 16 * points);
}

}  // namespace
