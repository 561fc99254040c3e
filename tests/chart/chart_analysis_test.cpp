// What the analysis adds to the chart on the widget: drawn over the
// designed picture by the one paint routine, shown by the screen, the copy
// and the saved pictures, never by "1.bmp"; the emphasised curve only on
// the screen; and the menu's two items.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <cmath>

#include "chart/chart_layout.h"
#include "chart/chart_view.h"
#include "chart/core/analysis_marks.h"
#include "chart/core/curve_analysis.h"
#include "chart_test_support.h"
#include "look/device_pixels.h"

namespace chart {
namespace {

using namespace testing_support;

class ChartAnalysisTest : public testing::Test {
 protected:
  void SetUp() override {
    AddPowerCurve(view_, 225);
    AddPowerCurve(view_, 180);
    designed_ = ScreenOf(view_);
  }
  void TearDown() override {
    if (QMenu* menu = view_.findChild<QMenu*>(QStringLiteral("ChartMenu"))) menu->hide();
  }
  void Set(bool marks, double level = kReferenceLevel, bool level_line = false,
           std::size_t emphasised = 0) {
    Analysis analysis = view_.AnalysisState();
    analysis.marks = marks;
    analysis.level = level;
    analysis.level_line = level_line;
    analysis.emphasised = emphasised;
    view_.SetAnalysis(analysis);
  }
  QPoint PixelOf(double x, double y) const {
    const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
    return {static_cast<int>(layout.bottom.map.Pixel(x)),
            static_cast<int>(layout.left.map.Pixel(y))};
  }
  QImage SavedBitmap() {
    const QString file = dir_.filePath(QStringLiteral("1.bmp"));
    view_.SaveChartBitmap(file);
    return ReadBmp(file);
  }
  int Differing(const QImage& a, const QImage& b) const {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
  }

  QTemporaryDir dir_;
  ChartView view_;
  QImage designed_;
};

TEST_F(ChartAnalysisTest, MarksShowOnTheScreenAndInCopiesButNeverIn1Bmp) {
  Set(true);
  const QImage marked = ScreenOf(view_);
  ASSERT_EQ(marked.size(), designed_.size());
  EXPECT_GT(Differing(marked, designed_), 1000);  // two areas, a line, four dots, two labels
  // The dot on the first curve's stable point (45.33° at 160) is black.
  const double delta0 = std::atan2(160.0, std::sqrt(65.0 * 385.0));
  EXPECT_EQ(marked.pixel(PixelOf(delta0, 160)), kBlack);
  EXPECT_NE(designed_.pixel(PixelOf(delta0, 160)), kBlack);

  EXPECT_EQ(SavedBitmap(), designed_);
  EXPECT_EQ(view_.Picture().convertToFormat(QImage::Format_RGB32), marked);
  view_.CopyPicture();
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), marked);
  const QString png = dir_.filePath(QStringLiteral("marked.png"));
  view_.SaveChart(png, ExportFormat::kPng);
  EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), marked);
  const QString bmp = dir_.filePath(QStringLiteral("marked.bmp"));
  view_.SaveChart(bmp, ExportFormat::kBmp);
  EXPECT_EQ(ReadBmp(bmp), marked);

  // Off again: the designed picture, pixel for pixel.
  Set(false);
  EXPECT_EQ(ScreenOf(view_), designed_);
  EXPECT_EQ(SavedBitmap(), designed_);
}

// The selected row's curve is emphasised on the screen alone: the copy and
// the files show the marks without it.
TEST_F(ChartAnalysisTest, TheEmphasisedCurveIsOnlyOnTheScreen) {
  Set(true);
  const QImage marked = ScreenOf(view_);
  Set(true, kReferenceLevel, false, 2);
  const QImage emphasised = ScreenOf(view_);
  EXPECT_GT(Differing(emphasised, marked), 500);
  EXPECT_EQ(view_.Picture().convertToFormat(QImage::Format_RGB32), marked);
  const QString png = dir_.filePath(QStringLiteral("chart.png"));
  view_.SaveChart(png, ExportFormat::kPng);
  EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), marked);
  EXPECT_EQ(SavedBitmap(), designed_);
  // Emphasis without the marks, too.
  Set(false, kReferenceLevel, false, 1);
  EXPECT_NE(ScreenOf(view_), designed_);
  EXPECT_EQ(view_.Picture().convertToFormat(QImage::Format_RGB32), designed_);
}

// The emphasis is a stroke twice the curve's width over it: at the top of
// the second curve (180), where it runs level, it covers about 4 rows of
// a column against the curve's 2.
TEST_F(ChartAnalysisTest, TheEmphasisIsTwiceAsThickAsTheCurve) {
  Set(false, kReferenceLevel, false, 2);
  const QImage emphasised = ScreenOf(view_);
  const QPoint top = PixelOf(M_PI / 2, 180);
  int rows = 0;
  for (int y = top.y() - 8; y <= top.y() + 8; ++y) {
    rows += emphasised.pixel(top.x(), y) != designed_.pixel(top.x(), y) ? 1 : 0;
  }
  EXPECT_GE(rows, 4);
  EXPECT_LE(rows, 6);
}

// The level line is dashed, at the user's level, and absent at the reference
// line's own.
TEST_F(ChartAnalysisTest, TheLevelLineIsDashedAtTheLevel) {
  Set(false, kReferenceLevel, true);
  EXPECT_EQ(ScreenOf(view_), designed_);
  // Nor over the reference line when the marks are drawn too: left of the
  // first crossing the rows around the line stay as designed.
  Set(true, kReferenceLevel, true);
  const QImage marked = ScreenOf(view_);
  const QPoint from = PixelOf(0.02, kReferenceLevel);
  const QPoint to = PixelOf(0.6, kReferenceLevel);
  for (int y = from.y() - 2; y <= from.y() + 2; ++y) {
    for (int x = from.x(); x <= to.x(); ++x) {
      ASSERT_EQ(marked.pixel(x, y), designed_.pixel(x, y)) << x << ", " << y;
    }
  }
  Set(false, 100, true);
  const QImage screen = ScreenOf(view_);
  const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
  const int row = static_cast<int>(layout.left.map.Pixel(100));
  const QRect plot = layout.plot_rect.adjusted(2, 0, -2, 0);
  const int red = CountPixels(screen, QRect(plot.left(), row, plot.width(), 1), kRed);
  EXPECT_GT(red, plot.width() / 4);
  EXPECT_LT(red, plot.width() * 3 / 4);  // dashes, not a solid line
  EXPECT_EQ(SavedBitmap(), designed_);
}

// A plot while the marks are shown: the screen draws them anew over the
// new chart, as a chart that had the plot before the marks came on.
TEST_F(ChartAnalysisTest, MarksFollowANewPlot) {
  Set(true);
  ScreenOf(view_);  // drawn with two plots
  AddPowerCurve(view_, 300);
  ChartView fresh;
  for (const double power : {225, 180, 300}) AddPowerCurve(fresh, power);
  Analysis analysis = fresh.AnalysisState();
  analysis.marks = true;
  fresh.SetAnalysis(analysis);
  EXPECT_EQ(ScreenOf(view_), ScreenOf(fresh));
}

// The vector pictures draw the marks too: the areas' two colours.
TEST_F(ChartAnalysisTest, VectorPicturesShowTheMarks) {
  const QString plain = dir_.filePath(QStringLiteral("plain.svg"));
  view_.SaveChart(plain, ExportFormat::kSvg);
  Set(true);
  const QString marked = dir_.filePath(QStringLiteral("marked.svg"));
  view_.SaveChart(marked, ExportFormat::kSvg);
  const QByteArray without = ReadAll(plain);
  const QByteArray with = ReadAll(marked);
  for (const char* colour : {"#ff8c00", "#1e90ff"}) {
    EXPECT_FALSE(without.contains(colour)) << colour;
    EXPECT_TRUE(with.contains(colour)) << colour;
  }
  // The label of the clearing angle, as text (its Greek letter a run of
  // its own).
  EXPECT_TRUE(with.contains(">кр = 66.06°</text>"));
}

TEST_F(ChartAnalysisTest, TheMenuTurnsTheMarksOnAndOpensTheAnalysis) {
  int opened = 0;
  view_.SetAnalysisOpener([&] { ++opened; });
  view_.ShowMenu(view_.mapToGlobal(QPoint(100, 100)));
  QMenu* menu = view_.findChild<QMenu*>(QStringLiteral("ChartMenu"));
  ASSERT_NE(menu, nullptr);
  QAction* marks = menu->actions().at(6);
  QAction* analysis = menu->actions().at(7);
  ASSERT_EQ(marks->text(), QStringLiteral("Показать режим"));
  EXPECT_FALSE(marks->isChecked());
  marks->trigger();
  EXPECT_TRUE(view_.AnalysisState().marks);
  EXPECT_NE(ScreenOf(view_), designed_);
  menu->hide();
  // The item shows the state the chart has, however it was set.
  Set(false);
  view_.ShowMenu(view_.mapToGlobal(QPoint(100, 100)));
  EXPECT_FALSE(marks->isChecked());
  analysis->trigger();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(view_.AnalysisState().marks);
}

// The marks drawn without a widget, as every picture draws them.
class PaintedMarksTest : public testing::TestWithParam<qreal> {
 protected:
  void SetUp() override {
    for (const double power : {225, 180}) model_.AddPlot(PlotOf(power));
  }
  QImage Picture(bool marks) const {
    Analysis analysis;
    analysis.marks = marks;
    QImage image;
    RenderChartInto(image, model_, TestColors(), QSize(kChartWidth, kChartHeight), GetParam(),
                    analysis);
    return image.convertToFormat(QImage::Format_RGB32);
  }
  ChartLayout Layout() const {
    const qreal ratio = GetParam();
    return LayoutChart(model_, look::DeviceSize(QSize(kChartWidth, kChartHeight), ratio), ratio);
  }
  // The pixel of (x, y) in the picture.
  QPoint PixelOf(double x, double y) const {
    const ChartLayout layout = Layout();
    return {static_cast<int>(layout.bottom.map.Pixel(x)),
            static_cast<int>(layout.left.map.Pixel(y))};
  }
  // Black, or nearly: the dots, the clearing line and the labels' texts,
  // not the curves' green nor the reference line's red.
  static bool IsBlack(QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}) < 100; }

  ChartModel model_;
};

// Every mark keeps its designed size in logical pixels at every ratio: the
// dot on a crossing is 7 across, the clearing line runs down to the axis,
// and each label sits above its point, δ0's to the left of it, δкр's to
// the right, so that the two never meet.
TEST_P(PaintedMarksTest, KeepTheirDesignedPlacesAtEveryRatio) {
  const qreal ratio = GetParam();
  const QImage image = Picture(true);
  Analysis analysis;
  analysis.marks = true;
  const AnalysisMarks marks = MarksOf(model_, analysis);
  ASSERT_TRUE(marks.clearing_angle.has_value());
  const auto logical = [&](double pixels) { return static_cast<int>(std::lround(pixels * ratio)); };

  // The dot: its black pixels fill a disc of 7 logical pixels, give or
  // take its antialiased rim.
  const QPoint delta0 = PixelOf(marks.crossings[0].x, kReferenceLevel);
  const QPoint reach(logical(5), logical(5));
  const int dot = CountPixelsWhere(image, QRect(delta0 - reach, delta0 + reach), IsBlack);
  const double disc = M_PI * 3.5 * 3.5 * ratio * ratio;
  EXPECT_GT(dot, 0.6 * disc);
  EXPECT_LT(dot, 1.2 * disc);

  // The clearing line's dashes reach the bottom axis (2 logical pixels).
  const QRect plot = Layout().plot_rect;
  const int x = PixelOf(*marks.clearing_angle, 0).x();
  EXPECT_GT(CountPixelsWhere(image,
                             QRect(QPoint(x - 1, plot.bottom() - 14),
                                   QPoint(x + 1, plot.bottom() - logical(2) - 1)),
                             IsBlack),
            0);

  // The labels' texts, above the level beside their points (clear of the
  // dots and the clearing line).
  const QPoint clear = PixelOf(*marks.clearing_angle, kReferenceLevel);
  const auto text_left = [&](QPoint at) {
    return CountPixelsWhere(image,
                            QRect(QPoint(at.x() - logical(40), at.y() - logical(18)),
                                  QPoint(at.x() - logical(6), at.y() - logical(5))),
                            IsBlack);
  };
  const auto text_right = [&](QPoint at) {
    return CountPixelsWhere(image,
                            QRect(QPoint(at.x() + logical(6), at.y() - logical(18)),
                                  QPoint(at.x() + logical(40), at.y() - logical(5))),
                            IsBlack);
  };
  EXPECT_GT(text_left(delta0), 0);
  EXPECT_EQ(text_right(delta0), 0);
  EXPECT_EQ(text_left(clear), 0);
  EXPECT_GT(text_right(clear), 0);
}

// Zoomed in so that δ0 and much of the accelerating area lie left of the
// plot and below it: the marks change nothing outside the plot rectangle.
TEST_P(PaintedMarksTest, StayInsideThePlot) {
  model_.FixRanges({0.9, 2.5, 100, 240});
  const QImage plain = Picture(false);
  const QImage marked = Picture(true);
  const QRect plot = Layout().plot_rect;
  int outside = 0;
  int inside = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      if (plain.pixel(x, y) == marked.pixel(x, y)) continue;
      ++(plot.contains(x, y) ? inside : outside);
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 1000);
}

INSTANTIATE_TEST_SUITE_P(Ratios, PaintedMarksTest, testing::Values(1.0, 1.5, 2.0),
                         [](const auto& info) {
                           return "At" + std::to_string(static_cast<int>(info.param * 100));
                         });

}  // namespace
}  // namespace chart
