// Chart1 on a scaled screen (run with QT_SCALE_FACTOR, see
// power_angle_scaled_tests): the picture is drawn at the screen's resolution,
// the export is that picture, the analysis is drawn over it at that
// resolution, and pointer positions in logical pixels reach the right place
// of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <cmath>

#include "calc/power_model.h"
#include "chart/chart_view.h"
#include "chart/mouse_zoom.h"
#include "chart_test_support.h"
#include "look/device_pixels.h"
#include "support/scaled_screen.h"

namespace chart {
namespace {

using namespace testing_support;
using test_support::ScaledScreen;

class ScaledChartViewTest : public testing::Test {
 protected:
  void SetUp() override {
    screen_ = test_support::ThisScreen();
    ASSERT_NE(screen_, nullptr) << "no expectations for device pixel ratio "
                                << qApp->devicePixelRatio();
    ASSERT_EQ(view_.devicePixelRatioF(), screen_->ratio);
    AddClick(view_, 225);
  }

  ChartLayout Layout() const { return LayoutChart(view_.Model(), screen_->chart, screen_->ratio); }
  // The logical position (as Qt reports the pointer) of the point at the
  // fractions fx, fy of the axes' pixel ranges on the screen.
  QPointF PlotPoint(double fx, double fy) const {
    const ChartLayout layout = Layout();
    const ScaleMap& x = layout.bottom.map;
    const ScaleMap& y = layout.left.map;
    return QPointF(x.p1() + fx * (x.p2() - x.p1()), y.p2() + fy * (y.p1() - y.p2())) /
           screen_->ratio;
  }
  // The device pixel under a logical position.
  QPoint Device(QPointF logical) const { return (logical * screen_->ratio).toPoint(); }
  // The value distance of one device pixel of `map`.
  static double Pixel(const ScaleMap& map) {
    return std::abs(static_cast<double>(map.ValueDistance(0, 1)));
  }

  QImage Exported() {
    const QString path = dir_.filePath("1.bmp");
    view_.SaveChartBitmap(path);
    return ReadBmp(path);
  }

  const ScaledScreen* screen_ = nullptr;
  QTemporaryDir dir_;
  ChartView view_;
};

// "1.bmp" is the chart as the screen shows it: the device size, and the
// pixels of the widget's own paint.
TEST_F(ScaledChartViewTest, ExportIsTheScreenInDevicePixels) {
  const QImage exported = Exported();
  EXPECT_EQ(exported.size(), screen_->chart);
  const QPixmap grab = view_.grab();
  EXPECT_EQ(grab.devicePixelRatio(), screen_->ratio);
  EXPECT_EQ(grab.size(), screen_->chart);
  EXPECT_EQ(exported, grab.toImage().convertToFormat(QImage::Format_RGB32));
  QImage picture = RenderChartImage(view_.Model(), ChartColors::FromPalette(view_.palette()),
                                    view_.size(), screen_->ratio);
  picture.setDevicePixelRatio(1);
  EXPECT_EQ(exported, picture);
  EXPECT_EQ(view_.size(), QSize(649, 465));  // the designed size, in logical pixels
}

// The marks and the emphasised curve are drawn over the designed picture in
// its device pixels: they change the plot alone, the copy is the screen, and
// off again the screen is the designed picture.
TEST_F(ScaledChartViewTest, AnalysisIsDrawnOverThePictureInItsDevicePixels) {
  AddPowerCurve(view_, 225);  // a plot the analysis reads (the fixture's points are none)
  const QImage designed = Exported();
  Analysis analysis = view_.AnalysisState();
  analysis.marks = true;
  analysis.emphasised = 1;
  view_.SetAnalysis(analysis);
  const QImage marked = ScreenOf(view_);
  ASSERT_EQ(marked.size(), designed.size());
  const QRect plot = Layout().plot_rect;
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < marked.height(); ++y) {
    for (int x = 0; x < marked.width(); ++x) {
      if (marked.pixel(x, y) != designed.pixel(x, y)) ++(plot.contains(x, y) ? inside : outside);
    }
  }
  EXPECT_GT(inside, 1000);  // two areas, a line, two dots, two labels, the curve
  EXPECT_EQ(outside, 0);
  analysis.emphasised = 0;
  view_.SetAnalysis(analysis);
  const QImage copied = view_.Picture().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(copied, ScreenOf(view_));
  EXPECT_EQ(copied.size(), designed.size());
  analysis.marks = false;
  view_.SetAnalysis(analysis);
  EXPECT_EQ(ScreenOf(view_), designed);
  EXPECT_EQ(Exported(), designed);
}

// The dragged rectangle becomes the ranges at the device pixels under the
// pointer, and those are where the pointer is on the plot.
TEST_F(ScaledChartViewTest, ZoomTakesTheRangesUnderThePointer) {
  const ChartLayout layout = Layout();
  const QPointF from = PlotPoint(0.25, 0.2);
  const QPointF to = PlotPoint(0.6, 0.7);
  Drag(view_, Qt::LeftButton, from, to);
  const AxisRanges zoomed = view_.Model().Ranges();
  EXPECT_EQ(zoomed, ZoomedRanges(layout, Device(from), Device(to)));
  // 0 ... pi and 0 ... 225 over the plot's width and height.
  const double x_pixel = Pixel(layout.bottom.map);
  const double y_pixel = Pixel(layout.left.map);
  EXPECT_NEAR(zoomed.x_min, 0.25 * layout.bottom.map.s2(), x_pixel);
  EXPECT_NEAR(zoomed.x_max, 0.6 * layout.bottom.map.s2(), x_pixel);
  EXPECT_NEAR(zoomed.y_max, 0.8 * 225, y_pixel);
  EXPECT_NEAR(zoomed.y_min, 0.3 * 225, y_pixel);
  EXPECT_EQ(Exported(), ScreenOf(view_));
}

// The least zoom drag is in designed pixels: 16 of them, whatever the scale.
TEST_F(ScaledChartViewTest, DragsOfSixteenDesignedPixelsOrLessChangeNothing) {
  ExpectOnlyDragsBeyondTheLeastZoom(view_, PlotPoint(0.3, 0.3));
}

// A right-button drag moves the ranges by the value distance the pointer
// moved on the screen.
TEST_F(ScaledChartViewTest, ScrollFollowsThePointer) {
  const AxisRanges before = view_.Model().Ranges();
  const ChartLayout layout = Layout();
  const QPointF from = PlotPoint(0.5, 0.5);
  const QPointF to = from + QPointF(40, 30);
  Send(view_, QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
  Send(view_, QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
  Send(view_, QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
  const AxisRanges scrolled = view_.Model().Ranges();
  EXPECT_EQ(scrolled, ScrolledRanges(layout, Device(from), Device(to)));
  // 40 logical pixels are 40 * ratio device pixels of the plot.
  const double x_pixel = Pixel(layout.bottom.map);
  const double y_pixel = Pixel(layout.left.map);
  EXPECT_NEAR(before.x_min - scrolled.x_min, 40 * screen_->ratio * x_pixel, x_pixel);
  EXPECT_NEAR(scrolled.y_min - before.y_min, 30 * screen_->ratio * y_pixel, y_pixel);
}

// The zoom outline is one designed pixel wide on the screen and never in
// the export.
TEST_F(ScaledChartViewTest, OutlineIsOneDesignedPixelOnTheScreenOnly) {
  const QPointF from = PlotPoint(0.2, 0.3);
  const QPointF to = PlotPoint(0.7, 0.6);
  Send(view_, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  Send(view_, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  const QImage screen = ScreenOf(view_);
  const QImage picture = Exported();
  // Along the top edge, between the grid lines.
  int outline = 0;
  int width_total = 0;
  const int top = Device(from).y();
  for (int x = Device(from).x() + 4; x <= Device(to).x() - 4; ++x) {
    if (screen.pixel(x, top) != kBlack || picture.pixel(x, top) == kBlack) continue;
    ++outline;
    int width = 0;
    for (int y = top - 4; y <= top + 4; ++y) width += screen.pixel(x, y) == kBlack;
    width_total += width;
  }
  const int length = Device(to).x() - Device(from).x() - 8;
  EXPECT_GT(outline, length * 9 / 10);
  EXPECT_EQ(width_total, outline * screen_->line);
  Send(view_, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(ScreenOf(view_), Exported());
}

// The read-out finds the point under the logical pointer on a scaled screen,
// and its reach is in designed pixels: a pointer 10 designed pixels above the
// peak reads it out, one 20 designed pixels away reads out nothing.
TEST_F(ScaledChartViewTest, ReadoutFindsThePointUnderTheLogicalPointer) {
  view_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
  const ChartLayout layout = Layout();
  const QPointF peak(layout.bottom.map.Transform(calc::CurvePoint(180, 225).x),
                     layout.left.map.Transform(225));
  const auto move_to = [&](QPointF logical) {
    Send(view_, QEvent::MouseMove, logical, Qt::NoButton, Qt::NoButton);
  };
  move_to(peak / screen_->ratio + QPointF(0, 10));
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
  EXPECT_EQ(QToolTip::text().toStdString(), "P·sin x\nx = 1.5707963267949 рад = 90°\ny = 225");
  move_to(peak / screen_->ratio + QPointF(0, 20));
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

}  // namespace
}  // namespace chart
