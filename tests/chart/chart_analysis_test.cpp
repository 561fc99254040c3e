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
#include "chart/core/curve_analysis.h"
#include "chart_test_support.h"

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

// The level line is dashed, at the user's level, and absent at the reference
// line's own.
TEST_F(ChartAnalysisTest, TheLevelLineIsDashedAtTheLevel) {
  Set(false, kReferenceLevel, true);
  EXPECT_EQ(ScreenOf(view_), designed_);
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

}  // namespace
}  // namespace chart
