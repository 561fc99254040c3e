#include "chart/chart_renderer.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRegularExpression>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include "chart/core/polyline_clip.h"
#include "chart/qt_text.h"
#include "chart/series_line.h"
#include "chart_test_support.h"
#include "look/device_pixels.h"

namespace chart {
namespace {

using namespace testing_support;

const QSize kSize(649, 465);

TEST(ChartLayoutTest, MarginsAreThreeAndFourPercentRounded) {
  const ChartLayout layout = LayoutChart(ChartModel(), kSize, 1);
  // 649 * 3 % = 19.47 -> 19; 465 * 4 % = 18.6 -> 19.
  EXPECT_EQ(layout.chart_rect, QRect(QPoint(19, 19), QPoint(629, 445)));
  EXPECT_TRUE(layout.chart_rect.contains(layout.plot_rect));
  EXPECT_EQ(layout.plot_rect.right(), layout.chart_rect.right());  // no right axis takes room
  EXPECT_EQ(LayoutChart(ChartModel(), QSize(100, 50), 1).chart_rect,
            QRect(QPoint(3, 2), QPoint(96, 47)));  // 3 and 2 pixels
}

// A fresh chart: panel, title, the two axes with titles, no lines, and
// nothing right of the plot (no right axis, no "j").
TEST(ChartRendererTest, EmptyChartShowsTitleAndTwoAxesOnly) {
  const ChartModel model;
  const ChartColors colors = TestColors();
  const QImage image = RenderChartImage(model, colors, kSize, 1);
  const ChartLayout layout = LayoutChart(model, kSize, 1);
  const QRect& plot = layout.plot_rect;

  EXPECT_EQ(image.pixel(0, 0), colors.highlight.rgb());
  EXPECT_EQ(image.pixel(kSize.width() - 1, kSize.height() - 1), colors.shadow.rgb());
  EXPECT_EQ(image.pixel(5, 5), colors.face.rgb());
  EXPECT_EQ(CountPixels(image, image.rect(), kGreen), 0);
  EXPECT_EQ(CountPixels(image, image.rect(), kRed), 0);

  // Axis lines and the wall outline.
  EXPECT_EQ(image.pixel(plot.left(), plot.center().y()), kBlack);
  EXPECT_EQ(image.pixel(plot.center().x(), plot.bottom()), kBlack);
  EXPECT_EQ(image.pixel(plot.right(), plot.center().y()), kBlack);
  EXPECT_EQ(image.pixel(plot.center().x() + 7, plot.top()), kBlack);

  // The title: dark pixels centred over the chart rectangle.
  int min_x = INT_MAX;
  int max_x = INT_MIN;
  for (int y = layout.title_rect.top(); y <= layout.title_rect.bottom(); ++y) {
    for (int x = 0; x < kSize.width(); ++x) {
      if (!IsDark(image.pixel(x, y))) continue;
      min_x = std::min(min_x, x);
      max_x = std::max(max_x, x);
    }
  }
  ASSERT_LT(min_x, max_x);
  EXPECT_GT(max_x - min_x, 250);  // about 40 characters
  EXPECT_NEAR((min_x + max_x) / 2.0, layout.chart_rect.center().x(), 3);

  // Right of the plot, beside it: only the panel colour.
  const QRect right_side(QPoint(plot.right() + 2, plot.top()),
                         QPoint(kSize.width() - 2, plot.bottom()));
  EXPECT_EQ(CountPixels(image, right_side, colors.face.rgb()),
            right_side.width() * right_side.height());

  // The left title stands upright: in its 16-pixel strip it is far taller
  // than one line of text.
  int top = INT_MAX;
  int bottom = INT_MIN;
  for (int y = plot.top(); y <= plot.bottom(); ++y) {
    for (int x = layout.chart_rect.left(); x < layout.chart_rect.left() + 16; ++x) {
      if (!IsDark(image.pixel(x, y))) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_GT(bottom - top, 40);

  // Both ranges are 0 ... 0: one label "0" in the middle of each axis.
  EXPECT_EQ(layout.bottom.labels, QStringList{"0"});
  EXPECT_EQ(layout.left.labels, QStringList{"0"});
  EXPECT_EQ(layout.bottom.map.Pixel(0), std::llround((plot.left() + plot.right()) / 2.0));
}

// The picture after one click with the starting inputs (P = 225).
TEST(ChartRendererTest, OneClickShowsTheCurveAndTheReferenceLine) {
  ChartModel model;
  AddClick(model, 225);
  const QImage image = RenderChartImage(model, TestColors(), kSize, 1);
  const ChartLayout layout = LayoutChart(model, kSize, 1);
  const QRect& plot = layout.plot_rect;

  EXPECT_EQ(layout.left.map.s1(), 0);
  EXPECT_EQ(layout.left.map.s2(), 225);
  EXPECT_EQ(layout.bottom.map.s1(), 0);
  EXPECT_EQ(layout.bottom.map.s2(), calc::CurvePoint(360, 225).x);
  EXPECT_NEAR(layout.bottom.map.s2(), M_PI, 1e-15);
  EXPECT_EQ(layout.left.labels.front(), "0");
  EXPECT_EQ(layout.bottom.labels.front(), "0");
  EXPECT_EQ(layout.bottom.labels.back(), "3");

  // The green curve peaks at the middle sample, at the top of the plot:
  // the middle of its topmost green pixels.
  int peak_y = -1;
  int first_x = INT_MAX;
  int last_x = INT_MIN;
  for (int y = plot.top(); y <= plot.bottom() && peak_y < 0; ++y) {
    for (int x = plot.left(); x <= plot.right(); ++x) {
      if (image.pixel(x, y) != kGreen) continue;
      peak_y = y;
      first_x = std::min(first_x, x);
      last_x = std::max(last_x, x);
    }
  }
  EXPECT_LE(std::abs(peak_y - plot.top()), 1);
  EXPECT_LE(
      std::abs((first_x + last_x) / 2 - layout.bottom.map.Pixel(calc::CurvePoint(180, 225).x)), 1);

  // The red line at 160 runs across the plot, over the green curve where
  // they cross.
  const int red_row = static_cast<int>(layout.left.map.Pixel(160));
  const QRect row(QPoint(plot.left() + 1, red_row), QPoint(plot.right() - 1, red_row));
  EXPECT_EQ(CountPixels(image, row, kRed), row.width());
  const int crossing = static_cast<int>(layout.bottom.map.Pixel(std::asin(160.0 / 225)));
  EXPECT_EQ(image.pixel(crossing, red_row), kRed);
  EXPECT_GT(CountPixels(image, QRect(crossing - 3, red_row - 3, 7, 7), kGreen), 4);
  // Clipped: nothing green or red outside the plot rectangle.
  EXPECT_EQ(CountPixels(image, QRect(0, 0, kSize.width(), plot.top()), kGreen), 0);
  EXPECT_EQ(CountPixels(image, QRect(0, plot.bottom() + 1, kSize.width(), 100), kGreen), 0);
}

// The plot has no back wall of its own: between the grid's dots and the
// curves, the panel shows through.
TEST(ChartRendererTest, ThePanelShowsThroughThePlot) {
  ChartModel model;
  AddClick(model, 225);
  const ChartColors colors = TestColors();
  const QImage image = RenderChartImage(model, colors, kSize, 1);
  const QRect& plot = LayoutChart(model, kSize, 1).plot_rect;
  // Below the curve's peak and above the red line: neither curve passes.
  const QRect inside(QPoint(plot.center().x() - 40, plot.top() + 12),
                     QPoint(plot.center().x() + 40, plot.top() + 60));
  const int area = inside.width() * inside.height();
  EXPECT_GT(CountPixels(image, inside, colors.face.rgb()), area * 9 / 10);
  EXPECT_EQ(CountPixels(image, inside, colors.highlight.rgb()), 0);  // white
}

// Each series is drawn with a pen two pixels wide: a level stretch of each
// is two rows high.
TEST(ChartRendererTest, BothSeriesAreTwoPixelsWide) {
  ChartModel model;
  for (const double x : {0.0, 1.0, 2.0, 3.0}) {
    testing_support::AddPoint(model.SeriesAt(0), x, 97.3);
    testing_support::AddPoint(model.SeriesAt(1), x, 41.7);
  }
  // Both levels inside the plot, off the grid's rows.
  model.FixRanges({0, 3, 0, 150});
  const QImage image = RenderChartImage(model, TestColors(), kSize, 1);
  const ChartLayout layout = LayoutChart(model, kSize, 1);
  for (const double at : {0.7, 1.3, 2.3}) {
    const int x = static_cast<int>(layout.bottom.map.Pixel(at));
    const QRect column(QPoint(x, 0), QPoint(x, kSize.height() - 1));
    EXPECT_EQ(CountPixels(image, column, kGreen), 2) << "at x " << x;
    EXPECT_EQ(CountPixels(image, column, kRed), 2) << "at x " << x;
  }
}

// "Times New Roman" and "Arial" resolve to metric-compatible faces with
// Cyrillic (Liberation Serif and Sans from fonts-liberation2).
TEST(ChartFontsTest, TitleAndAxisFontsHaveTheirFacesAndCyrillic) {
  const QFontInfo title(TitleFont());
  EXPECT_TRUE(title.family() == "Times New Roman" || title.family() == "Liberation Serif")
      << title.family().toStdString();
  EXPECT_TRUE(title.bold());
  EXPECT_TRUE(title.italic());
  EXPECT_EQ(title.pixelSize(), 16);
  const QFontInfo axis(AxisFont());
  EXPECT_TRUE(axis.family() == "Arial" || axis.family() == "Liberation Sans")
      << axis.family().toStdString();
  EXPECT_EQ(axis.pixelSize(), 11);
  for (const QFont& font : {TitleFont(), AxisFont()}) {
    const QFontMetrics metrics(font);
    for (QChar c : QStringLiteral("ЗависимостьМощнЕДС"))
      EXPECT_TRUE(metrics.inFont(c)) << static_cast<int>(c.unicode());
  }
}

// Curves near the limits of the double range: the ranges span about 3.6e308
// and the picture is still drawn, with labels and the curves inside.
TEST(ChartRendererTest, ValuesNearTheDoubleLimitsStillDraw) {
  ChartModel model;
  AddClick(model, 1.7e308);
  AddClick(model, -1.7e308);
  const QImage image = RenderChartImage(model, TestColors(), kSize, 1);
  const ChartLayout layout = LayoutChart(model, kSize, 1);
  EXPECT_GE(layout.left.labels.size(), 3);
  EXPECT_GE(layout.bottom.labels.size(), 3);
  EXPECT_GT(CountPixels(image, layout.plot_rect, kGreen), 1000);
  EXPECT_GT(CountPixels(image, layout.plot_rect, kRed), 100);
}

// A power axis up to 2e18 reaches 1E18: every label of it is in the general
// format, "0" stays "0", and the angle axis is untouched.
TEST(ChartLayoutTest, AxisReachingE18HasEveryLabelInTheGeneralFormat) {
  ChartModel model;
  AddClick(model, 2e18);
  const ChartLayout layout = LayoutChart(model, kSize, 1);
  EXPECT_EQ(layout.left.labels.join("|"),
            "0|2E17|4E17|6E17|8E17|1E18|1.2E18|1.4E18|1.6E18|1.8E18|2E18");
  EXPECT_EQ(layout.bottom.labels.front(), "0");
  EXPECT_EQ(layout.bottom.labels.back(), "3");
}

// Ranges as wide as the doubles allow, on a chart of the designed size and on
// ones too small for more than a label: the steps never overflow, and the
// labels that are shown are finite and differ from their neighbours.
TEST(ChartLayoutTest, WidestRangesAtAnySizeGiveFiniteLabels) {
  ChartModel model;
  AddClick(model, 1.7e308);
  for (const AxisRanges& ranges :
       {AxisRanges{-DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX}, AxisRanges{0, DBL_MAX, -DBL_MAX, 0}}) {
    model.FixRanges(ranges);
    for (const QSize size : {kSize, QSize(120, 90), QSize(40, 30), QSize(1, 1)}) {
      SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
      const ChartLayout layout = LayoutChart(model, size, 1);
      for (const AxisLayout* axis : {&layout.left, &layout.bottom}) {
        ASSERT_EQ(static_cast<qsizetype>(axis->ticks.size()), axis->labels.size());
        for (std::size_t i = 0; i < axis->ticks.size(); ++i) {
          EXPECT_TRUE(std::isfinite(axis->ticks[i]));
          if (i > 0) {
            EXPECT_NE(axis->labels[static_cast<qsizetype>(i - 1)],
                      axis->labels[static_cast<qsizetype>(i)]);
          }
        }
      }
      if (size == kSize) {
        EXPECT_GE(layout.left.labels.size(), 3);
        EXPECT_GE(layout.bottom.labels.size(), 3);
      }
      EXPECT_EQ(RenderChartImage(model, TestColors(), size, 1).size(), size);
    }
  }
}

// Every text the picture draws, for charts in both notations, negative
// values, decimals, groups and a separator outside the Basic Multilingual
// Plane, is made of PictureCharacters: the fonts for --plot are chosen by
// them.
TEST(PictureCharactersTest, HoldEveryCharacterTheChartDraws) {
  const calc::NumberSeparators separators{U'\U0001F600', U'\u066C'};
  const std::u32string characters = PictureCharacters(separators);
  const auto all_in = [&](const QString& text) {
    const QList<uint> text_characters = text.toUcs4();
    return std::all_of(text_characters.begin(), text_characters.end(),
                       [&](uint c) { return characters.find(c) != std::u32string::npos; });
  };
  for (const std::u16string_view title : kChartTitles) {
    EXPECT_TRUE(all_in(ToQString(title))) << ToQString(title).toStdString();
  }
  for (const double power : {225.0, 25000.0, -1.7e308, 2e18, -2e18}) {
    ChartModel model;
    model.SetSeparators(separators);
    AddClick(model, power);
    const ChartLayout layout = LayoutChart(model, kSize, 1);
    for (const QString& label : layout.left.labels + layout.bottom.labels) {
      EXPECT_TRUE(all_in(label)) << label.toStdString() << " at " << power;
    }
  }
}

struct SeparatorCase {
  const char* name;
  calc::NumberSeparators separators;
  const char* decimal_label;    // pattern of a label with decimals
  const char* thousands_label;  // pattern of a label with groups
};

class ChartLabelSeparatorTest : public testing::TestWithParam<SeparatorCase> {};

TEST_P(ChartLabelSeparatorTest, LabelsUseTheSeparators) {
  ChartModel model;
  model.SetSeparators(GetParam().separators);
  AddClick(model, 25000);  // left axis 0 ... 25,000
  const ChartLayout layout = LayoutChart(model, kSize, 1);
  const QRegularExpression decimal(GetParam().decimal_label);
  const QRegularExpression thousands(GetParam().thousands_label);
  EXPECT_TRUE(layout.bottom.labels.filter(decimal).size() >= 3)
      << layout.bottom.labels.join("|").toStdString();
  EXPECT_TRUE(layout.left.labels.filter(thousands).size() >= 3)
      << layout.left.labels.join("|").toStdString();
  for (const QString& label : layout.bottom.labels + layout.left.labels) {
    EXPECT_TRUE(label == "0" || label.contains(decimal) || label.contains(thousands) ||
                QRegularExpression("^\\d{1,3}$").match(label).hasMatch())
        << label.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ChartLabelSeparatorTest,
    testing::Values(
        SeparatorCase{"DotAndComma", {U'.', U','}, "^\\d\\.\\d+$", "^\\d{1,3}(,\\d{3})+$"},
        SeparatorCase{"CommaAndBlank", {U',', U' '}, "^\\d,\\d+$", "^\\d{1,3}( \\d{3})+$"},
        SeparatorCase{"CommaAndDot", {U',', U'.'}, "^\\d,\\d+$", "^\\d{1,3}(\\.\\d{3})+$"}),
    [](const auto& info) { return std::string(info.param.name); });

// The curve filter must not change the picture: 100 clicks with different
// inputs (the band that looks filled), at the automatic ranges and zoomed in
// so that many points lie outside, at the designed resolution and on scaled
// screens (wider pens, more columns, and at 40 % a pen one pixel wide). Each
// series is drawn once through the filter and once as the plain polyline
// through every point; and the line PaintSeriesLine draws in pieces is the
// plain QPainter polyline of the same points, drawn whole.
class CurveFilterTest : public testing::TestWithParam<qreal> {};

TEST_P(CurveFilterTest, LeavesThePictureAsItWas) {
  const qreal ratio = GetParam();
  const QSize device = look::DeviceSize(kSize, ratio);
  ChartModel model;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> power(-50, 300);
  for (int click = 0; click < 100; ++click) AddClick(model, power(random));

  for (int view = 0; view < 3; ++view) {
    if (view == 1) model.FixRanges({0.9, 1.3, 100, 180});
    if (view == 2) model.FixRanges({-1, 0.05, -20, 20});
    const ChartLayout layout = LayoutChart(model, device, ratio);
    const QRect& plot = layout.plot_rect;
    for (int index = 0; index < ChartModel::kSeriesCount; ++index) {
      const Series& series = model.SeriesAt(index);
      const SeriesStyle& style = kSeriesStyles[static_cast<std::size_t>(index)];
      QImage pictures[2];
      for (const bool filter : {true, false}) {
        QImage& image = pictures[filter ? 0 : 1];
        image = QImage(device, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setClipRect(plot);
        PaintSeriesLine(painter, layout,
                        CurvePixels(series.XValues(), series.YValues(), layout.bottom.map,
                                    layout.left.map, plot.left(), plot.right(),
                                    layout.metrics.PenWidth(style.pen_width), filter),
                        style);
      }
      // The strokes inside a pixel column cover the same pixels either way,
      // so the pictures are identical, pixel for pixel.
      EXPECT_TRUE(pictures[0] == pictures[1]) << "view " << view << ", series " << index;
      // Drawn whole, each clipped run a single polyline, as QPainter draws it.
      const int width = layout.metrics.PenWidth(style.pen_width);
      const double margin = 2.0 * width;
      QImage whole(device, QImage::Format_RGB32);
      whole.fill(Qt::white);
      QPainter painter(&whole);
      painter.setClipRect(plot);
      painter.setPen(
          QPen(QColor::fromRgb(style.rgb), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      for (const std::vector<PointF>& run :
           ClipPolyline(CurvePixels(series.XValues(), series.YValues(), layout.bottom.map,
                                    layout.left.map, plot.left(), plot.right(), width, true),
                        plot.left() - margin, plot.top() - margin, plot.right() + margin,
                        plot.bottom() + margin)) {
        QPolygonF polygon;
        for (const PointF& p : run) polygon.append(QPointF(p.x, p.y));
        painter.drawPolyline(polygon);
      }
      painter.end();
      EXPECT_TRUE(pictures[0] == whole)
          << "view " << view << ", series " << index << ": the pieces differ from the whole";
      if (view == 0) {
        EXPECT_GT(CountPixels(pictures[0], plot, index == 0 ? kGreen : kRed), 0);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CurveFilterTest, testing::Values(0.4, 1.0, 1.25, 2.0),
                         [](const auto& info) {
                           return "At" + std::to_string(std::lround(info.param * 100));
                         });

}  // namespace
}  // namespace chart
