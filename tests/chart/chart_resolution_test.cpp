// The chart drawn at a screen's resolution: at ratio 1 the designed picture
// pixel for pixel, at other ratios every line, tick, gap and font in whole
// device pixels.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cmath>
#include <random>
#include <string>

#include "chart/chart_layout.h"
#include "chart/chart_renderer.h"
#include "chart_test_support.h"

namespace chart {
namespace {

using namespace testing_support;

const QSize kSize(649, 465);
constexpr QRgb kGray = 0xFFA0A0A4;  // Qt::gray: ticks and grid

// The charts of the reference pictures.
ChartModel OneClick() {
  ChartModel model;
  AddClick(model, 225);
  return model;
}

ChartModel HundredClicksZoomed() {
  ChartModel model;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> power(-50, 300);
  for (int click = 0; click < 100; ++click) AddClick(model, power(random));
  model.FixRanges({0.9, 1.3, 100, 180});
  return model;
}

struct ReferenceCase {
  const char* name;
  ChartModel (*model)();
  const char* file;
};

class DesignedPictureTest : public testing::TestWithParam<ReferenceCase> {};

// The designed pictures, drawn at 96 dpi and kept in tests/chart/data: at
// ratio 1 the chart is drawn exactly so. (They hold for the fonts and the
// FreeType of Debian 12; where those differ the picture differs by some
// text pixels, and the image written beside the test shows how.)
TEST_P(DesignedPictureTest, AtRatioOneIsTheDesignedPicturePixelForPixel) {
  const ReferenceCase& c = GetParam();
  const QString path = QStringLiteral(POWER_ANGLE_TEST_DATA "/") + c.file;
  const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(expected.isNull()) << path.toStdString();
  const QImage actual = RenderChartImage(c.model(), TestColors(), kSize, 1);
  ASSERT_EQ(actual.size(), expected.size());
  int differing = 0;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x)
      differing += actual.pixel(x, y) != expected.pixel(x, y);
  }
  if (differing != 0) {
    const QString written = QDir::current().filePath(QStringLiteral("actual-") + c.file);
    actual.save(written);
    ADD_FAILURE() << differing << " pixels differ from " << path.toStdString()
                  << "; drawn: " << written.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Charts, DesignedPictureTest,
                         testing::Values(ReferenceCase{"Empty", [] { return ChartModel(); },
                                                       "empty_chart.png"},
                                         ReferenceCase{"OneClick", OneClick, "one_click.png"},
                                         ReferenceCase{"HundredClicksZoomed", HundredClicksZoomed,
                                                       "hundred_clicks_zoomed.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The run of `colour` through `at` along `step` (one pixel right or down),
// both ways.
int RunThrough(const QImage& image, QPoint at, QPoint step, QRgb colour) {
  if (!image.rect().contains(at) || image.pixel(at) != colour) return 0;
  int length = 1;
  for (QPoint p = at + step; image.rect().contains(p) && image.pixel(p) == colour; p += step) {
    ++length;
  }
  for (QPoint p = at - step; image.rect().contains(p) && image.pixel(p) == colour; p -= step) {
    ++length;
  }
  return length;
}

// The run of anything but `colour` from `at` onwards along `step`.
int GapFrom(const QImage& image, QPoint at, QPoint step, QRgb colour) {
  int length = 0;
  for (QPoint p = at; image.rect().contains(p) && image.pixel(p) != colour; p += step) ++length;
  return length;
}

// The extent of the dark pixels in `rect`.
QRect InkOf(const QImage& image, const QRect& rect) {
  QRect ink;
  const QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (IsDark(image.pixel(x, y))) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

struct RatioCase {
  const char* name;
  qreal ratio;
  QSize device;
  int line;  // wall, ticks, grid, bevel
  int axis_line;
  int tick_length;
  int grid_gap;
  int series_pen;
  int title_pixels;
  int axis_pixels;
};

class ChartAtRatioTest : public testing::TestWithParam<RatioCase> {};

const RatioCase kRatios[] = {
    {"At100", 1, {649, 465}, 1, 2, 4, 2, 2, 16, 11},
    // 2.5 rounds up to 3, 1.25 down to 1.
    {"At125", 1.25, {811, 581}, 1, 3, 5, 3, 3, 20, 14},
    {"At150", 1.5, {974, 698}, 2, 3, 6, 3, 3, 24, 17},
    {"At200", 2, {1298, 930}, 2, 4, 8, 4, 4, 32, 22},
};

TEST_P(ChartAtRatioTest, ImageHasTheDeviceSizeAndTheRatio) {
  const RatioCase& c = GetParam();
  const QImage image = RenderChartImage(OneClick(), TestColors(), kSize, c.ratio);
  EXPECT_EQ(image.size(), c.device);
  EXPECT_EQ(image.devicePixelRatio(), c.ratio);
  const ChartLayout layout = LayoutChart(OneClick(), c.device, c.ratio);
  EXPECT_EQ(layout.panel, QRect(QPoint(0, 0), c.device));
  EXPECT_EQ(layout.metrics.title_font.pixelSize(), c.title_pixels);
  EXPECT_EQ(layout.metrics.axis_font.pixelSize(), c.axis_pixels);
}

// Every line of the picture measured: whole device pixels, as wide as the
// designed one times the ratio, rounded.
TEST_P(ChartAtRatioTest, LinesTicksAndDotsAreWholeDevicePixels) {
  const RatioCase& c = GetParam();
  const ChartModel model = OneClick();
  const ChartColors colors = TestColors();
  const QImage image = RenderChartImage(model, colors, kSize, c.ratio);
  const ChartLayout layout = LayoutChart(model, c.device, c.ratio);
  const QRect& plot = layout.plot_rect;
  const QPoint right(1, 0);
  const QPoint down(0, 1);

  // The panel's bevel.
  EXPECT_EQ(RunThrough(image, QPoint(0, c.device.height() / 2), right, colors.highlight.rgb()),
            c.line);
  EXPECT_EQ(RunThrough(image, QPoint(c.device.width() - 1, c.device.height() / 2), right,
                       colors.shadow.rgb()),
            c.line);
  // The wall, where no curve crosses it, and the two axis lines.
  const int quiet_x = plot.left() + plot.width() / 8;
  const int quiet_y = plot.top() + plot.height() / 3;
  EXPECT_EQ(RunThrough(image, QPoint(quiet_x, plot.top()), down, kBlack), c.line);
  EXPECT_EQ(RunThrough(image, QPoint(plot.right(), quiet_y), right, kBlack), c.line);
  EXPECT_EQ(RunThrough(image, QPoint(plot.left(), quiet_y), right, kBlack), c.axis_line);
  EXPECT_EQ(RunThrough(image, QPoint(quiet_x, plot.bottom()), down, kBlack), c.axis_line);

  // A tick of each axis, at 100 and at 1.
  const int y100 = static_cast<int>(layout.left.map.Pixel(100));
  const int x1 = static_cast<int>(layout.bottom.map.Pixel(1));
  const QPoint left_tick(plot.left() - (c.axis_line - c.line) - 1, y100);
  EXPECT_EQ(RunThrough(image, left_tick, right, kGray), c.tick_length);
  EXPECT_EQ(RunThrough(image, left_tick, down, kGray), c.line);
  const QPoint bottom_tick(x1, plot.bottom() + 1);
  EXPECT_EQ(RunThrough(image, bottom_tick, down, kGray), c.tick_length);
  EXPECT_EQ(RunThrough(image, bottom_tick, right, kGray), c.line);

  // The dotted grid at the same values: dots as long as the line is wide,
  // then a gap, from inside the wall on.
  const QPoint column_start(x1, plot.top() + c.line);
  EXPECT_EQ(RunThrough(image, column_start, right, kGray), c.line);
  EXPECT_EQ(GapFrom(image, column_start, down, kGray), 0);
  EXPECT_EQ(GapFrom(image, column_start + c.line * down, down, kGray), c.grid_gap);
  const QPoint row_start(plot.left() + c.line, y100);
  EXPECT_EQ(RunThrough(image, row_start, down, kGray), c.line);
  EXPECT_EQ(GapFrom(image, row_start + c.line * right, right, kGray), c.grid_gap);
  EXPECT_EQ(RunThrough(image, row_start + (c.line + c.grid_gap) * right, right, kGray), c.line);

  // The reference line's pen, in the middle where the curve is far above.
  const int y160 = static_cast<int>(layout.left.map.Pixel(160));
  EXPECT_EQ(RunThrough(image, QPoint(plot.center().x(), y160), down, kRed), c.series_pen);
}

// The texts are drawn at the device's resolution: the title and the turned
// left title are as large as at ratio 1 times the ratio.
TEST_P(ChartAtRatioTest, TextsScaleWithTheRatio) {
  const RatioCase& c = GetParam();
  const ChartModel model = OneClick();
  const QImage designed = RenderChartImage(model, TestColors(), kSize, 1);
  const QImage image = RenderChartImage(model, TestColors(), kSize, c.ratio);
  const ChartLayout designed_layout = LayoutChart(model, kSize, 1);
  const ChartLayout layout = LayoutChart(model, c.device, c.ratio);

  const QRect title_1 = InkOf(designed, designed_layout.title_rect);
  const QRect title_r = InkOf(image, layout.title_rect);
  EXPECT_NEAR(title_r.width(), title_1.width() * c.ratio, title_1.width() * c.ratio * 0.04);
  EXPECT_NEAR(title_r.center().x(), layout.chart_rect.center().x(), 3 * c.ratio);

  // The left title, upright in the strip left of the labels.
  const auto left_title = [](const QImage& picture, const ChartLayout& l) {
    const QRect strip(QPoint(l.chart_rect.left(), l.plot_rect.top()),
                      QPoint(l.chart_rect.left() + QFontMetrics(l.metrics.axis_font).height() - 1,
                             l.plot_rect.bottom()));
    return InkOf(picture, strip);
  };
  const QRect upright_1 = left_title(designed, designed_layout);
  const QRect upright_r = left_title(image, layout);
  EXPECT_GT(upright_1.height(), 40);
  EXPECT_NEAR(upright_r.height(), upright_1.height() * c.ratio,
              upright_1.height() * c.ratio * 0.05);
}

// The labels of the designed picture of one click with the starting inputs,
// 0 ... 225 and 0 ... pi, at every ratio: the room between them grows with
// the ratio as the texts do.
TEST_P(ChartAtRatioTest, OneClickHasTheDesignedLabels) {
  const RatioCase& c = GetParam();
  const ChartLayout layout = LayoutChart(OneClick(), c.device, c.ratio);
  EXPECT_EQ(layout.left.labels.join("|"), "0|20|40|60|80|100|120|140|160|180|200|220");
  EXPECT_EQ(layout.bottom.labels.join("|"),
            "0|0.2|0.4|0.6|0.8|1|1.2|1.4|1.6|1.8|2|2.2|2.4|2.6|2.8|3");
}

// Margins of 3 % and 4 % of the picture's own size.
TEST_P(ChartAtRatioTest, MarginsArePercentagesOfTheDeviceSize) {
  const RatioCase& c = GetParam();
  const ChartLayout layout = LayoutChart(ChartModel(), c.device, c.ratio);
  const int mx = static_cast<int>(std::lround(c.device.width() * 0.03));
  const int my = static_cast<int>(std::lround(c.device.height() * 0.04));
  EXPECT_EQ(layout.chart_rect, QRect(QPoint(0, 0), c.device).adjusted(mx, my, -mx, -my));
}

INSTANTIATE_TEST_SUITE_P(Screens, ChartAtRatioTest, testing::ValuesIn(kRatios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chart
