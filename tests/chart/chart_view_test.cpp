#include "chart/chart_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "calc/failures.h"
#include "calc/power_model.h"
#include "chart/core/axis_ranges.h"
#include "chart/mouse_zoom.h"
#include "chart/plot_command.h"
#include "chart_test_support.h"

namespace chart {
namespace {

using namespace testing_support;

class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// On a screen of ratio 1, where the layout's pixels are the widget's
// (chart_view_scaled_test.cpp has the scaled screens).
class ChartViewTest : public testing::Test {
 protected:
  QString Export() {
    const QString path = dir_.filePath("1.bmp");
    view_.SaveChartBitmap(path);
    return path;
  }
  QPoint PlotPoint(double fx, double fy) const { return testing_support::PlotPoint(view_, fx, fy); }

  QTemporaryDir dir_;
  ChartView view_;
};

TEST_F(ChartViewTest, StartsAsTheDesignedEmptyChart) {
  EXPECT_EQ(view_.objectName(), "Chart1");
  EXPECT_EQ(view_.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(view_.size(), QSize(649, 465));
  EXPECT_EQ(view_.Model().SeriesAt(0).Count(), 0u);
  EXPECT_EQ(view_.Model().SeriesAt(1).Count(), 0u);
  EXPECT_TRUE(view_.Model().IsAutomatic());
}

// Points go to the series named, in its order, and hundreds of them cause
// one repaint, after they are all in.
TEST_F(ChartViewTest, PointsGoToTheirSeriesAndManyCauseOneRepaint) {
  view_.show();
  QApplication::processEvents();
  PaintCounter counter;
  view_.installEventFilter(&counter);
  AddPoint(view_, 0, 2, 1);
  AddPoint(view_, 0, 1, 3);
  AddPoint(view_, 1, 1, 5);
  const Series& first = view_.Model().SeriesAt(0);
  const Series& second = view_.Model().SeriesAt(1);
  EXPECT_EQ(std::vector<double>(first.XValues().begin(), first.XValues().end()),
            (std::vector<double>{1, 2}));
  EXPECT_EQ(std::vector<double>(first.YValues().begin(), first.YValues().end()),
            (std::vector<double>{3, 1}));
  EXPECT_EQ(std::vector<double>(second.YValues().begin(), second.YValues().end()),
            (std::vector<double>{5}));
  AddClick(view_, 225);
  EXPECT_EQ(counter.paints, 0);  // nothing drawn while points arrive
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  view_.removeEventFilter(&counter);
}

// The export is what the window shows: the pixels of the widget's paint,
// and those the screen holds of the shown window.
TEST_F(ChartViewTest, ExportHasThePixelsOfTheScreen) {
  AddClick(view_, 225);
  view_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
  const QImage exported = ReadBmp(Export());
  EXPECT_EQ(exported, ScreenOf(view_));
  const QImage on_screen =
      view_.screen()->grabWindow(view_.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(exported, on_screen);
}

TEST_F(ChartViewTest, ExportHeaderTakesTheScreenDepth) {
  const QByteArray bytes = ReadAll(Export());
  ASSERT_GE(bytes.size(), 54);
  EXPECT_EQ(bytes[28], static_cast<char>(view_.BitsPerPixel()));
  if (QGuiApplication::platformName() == "offscreen") {
    EXPECT_EQ(view_.BitsPerPixel(), 32);  // the offscreen screen's depth
  }
}

// A failed export changes neither the points nor the picture.
TEST_F(ChartViewTest, ExportIntoAMissingDirectoryFailsAndKeepsThePoints) {
  AddClick(view_, 225);
  const QImage before = ScreenOf(view_);
  const QString path = dir_.filePath("missing/1.bmp");
  try {
    view_.SaveChartBitmap(path);
    FAIL() << "no failure";
  } catch (const calc::EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + path.toStdString() + "\". No such file or directory");
  }
  EXPECT_EQ(view_.Model().SeriesAt(0).Count(), 361u);
  EXPECT_EQ(view_.Model().SeriesAt(1).Count(), 361u);
  EXPECT_EQ(ScreenOf(view_), before);
}

TEST_F(ChartViewTest, ZoomDragSetsRangesAndTheExportShowsThem) {
  AddClick(view_, 225);
  const QImage automatic = ScreenOf(view_);
  const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
  const QPoint from = PlotPoint(0.25, 0.2);
  const QPoint to = PlotPoint(0.6, 0.7);

  Drag(view_, Qt::LeftButton, from, to);
  EXPECT_FALSE(view_.Model().IsAutomatic());
  const AxisRanges zoomed = ZoomedRanges(layout, from, to);
  EXPECT_EQ(view_.Model().Ranges(), zoomed);
  EXPECT_LT(zoomed.x_min, zoomed.x_max);
  EXPECT_LT(zoomed.y_min, zoomed.y_max);
  const QImage exported_zoomed = ReadBmp(Export());
  EXPECT_EQ(exported_zoomed, ScreenOf(view_));
  EXPECT_NE(exported_zoomed, automatic);

  // Fixed ranges ignore new points.
  AddClick(view_, 1000);
  EXPECT_EQ(view_.Model().Ranges(), zoomed);

  // Any direction but right and down undoes the zoom.
  Drag(view_, Qt::LeftButton, to, from);
  EXPECT_TRUE(view_.Model().IsAutomatic());
  EXPECT_EQ(view_.Model().Ranges().y_max, 1000);
  EXPECT_EQ(ReadBmp(Export()), ScreenOf(view_));
}

// Only right and down zooms in; a drag in any other direction undoes.
TEST_F(ChartViewTest, UndoAfterZoomGivesTheAutomaticPictureAgain) {
  AddClick(view_, 225);
  const QImage automatic = ScreenOf(view_);
  const struct {
    const char* direction;
    QPoint to;
  } undo_drags[] = {
      {"left and down", PlotPoint(0.3, 0.8)},
      {"right and up", PlotPoint(0.8, 0.3)},
      {"left and up", PlotPoint(0.2, 0.2)},
  };
  for (const auto& undo : undo_drags) {
    SCOPED_TRACE(undo.direction);
    Drag(view_, Qt::LeftButton, PlotPoint(0.1, 0.1), PlotPoint(0.5, 0.5));
    ASSERT_FALSE(view_.Model().IsAutomatic());
    Drag(view_, Qt::LeftButton, PlotPoint(0.5, 0.5), undo.to);
    EXPECT_TRUE(view_.Model().IsAutomatic());
    EXPECT_EQ(ReadBmp(Export()), automatic);
  }
}

// The least zoom drag: more than 16 pixels across and down (on the scaled
// screens too, chart_view_scaled_test.cpp).
TEST_F(ChartViewTest, DragsOfSixteenPixelsOrLessChangeNothing) {
  AddClick(view_, 225);
  ExpectOnlyDragsBeyondTheLeastZoom(view_, PlotPoint(0.3, 0.3));
}

// What a drag does by its button and where it starts: a left drag zooms
// from the plot or an axis (its labels and title), never from the chart's
// title; a right drag scrolls only when it starts in the plot, so one from
// the axis labels or the title into the plot does nothing (and opens no
// menu, as it is no click).
TEST_F(ChartViewTest, DragsZoomOrScrollByWhereTheyStart) {
  AddClick(view_, 225);
  const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
  const QRect& plot = layout.plot_rect;
  const QPoint on_left_labels(plot.left() - 20, plot.top() + 30);
  const QPoint on_bottom_labels(plot.left() + 30, plot.bottom() + 20);
  const QPoint on_title = layout.title_rect.center();
  enum class Effect { kNothing, kZoom, kScroll };
  const struct {
    const char* name;
    Qt::MouseButton button;
    QPoint from;
    QPoint to;
    Effect effect;
  } drags[] = {
      {"left, in the plot", Qt::LeftButton, PlotPoint(0.2, 0.2), PlotPoint(0.7, 0.7),
       Effect::kZoom},
      {"left, from the left axis", Qt::LeftButton, on_left_labels,
       on_left_labels + QPoint(100, 100), Effect::kZoom},
      {"left, from the bottom axis", Qt::LeftButton, on_bottom_labels,
       on_bottom_labels + QPoint(100, 100), Effect::kZoom},
      {"left, from the title", Qt::LeftButton, on_title, on_title + QPoint(100, 100),
       Effect::kNothing},
      {"right, in the plot", Qt::RightButton, PlotPoint(0.5, 0.5),
       PlotPoint(0.5, 0.5) + QPoint(40, 30), Effect::kScroll},
      {"right, from the left axis's labels into the plot", Qt::RightButton, on_left_labels,
       on_left_labels + QPoint(120, 40), Effect::kNothing},
      {"right, from the bottom axis's labels into the plot", Qt::RightButton, on_bottom_labels,
       on_bottom_labels + QPoint(40, -120), Effect::kNothing},
      {"right, from the title into the plot", Qt::RightButton, on_title, PlotPoint(0.5, 0.5),
       Effect::kNothing},
  };
  for (const auto& drag : drags) {
    SCOPED_TRACE(drag.name);
    Drag(view_, drag.button, drag.from, drag.to);
    switch (drag.effect) {
      case Effect::kNothing:
        EXPECT_TRUE(view_.Model().IsAutomatic());
        break;
      case Effect::kZoom:
        EXPECT_EQ(view_.Model().Ranges(), ZoomedRanges(layout, drag.from, drag.to));
        break;
      case Effect::kScroll: {
        // Drag moves half way first: each move scrolls from the picture of
        // the ranges before it.
        const QPoint half_way = (drag.from + drag.to) / 2;
        ChartModel after_first = view_.Model();
        after_first.FixRanges(ScrolledRanges(layout, drag.from, half_way));
        EXPECT_EQ(view_.Model().Ranges(),
                  ScrolledRanges(LayoutChart(after_first, view_.size(), 1), half_way, drag.to));
        break;
      }
    }
    const auto* menu = view_.findChild<QMenu*>(QStringLiteral("ChartMenu"));
    EXPECT_TRUE(menu == nullptr || !menu->isVisible());
    view_.ShowAll();
  }
}

TEST_F(ChartViewTest, OutlineFollowsThePointerOnScreenOnly) {
  AddClick(view_, 225);
  const QPoint from = PlotPoint(0.2, 0.3);
  const QPoint to = PlotPoint(0.7, 0.6);
  Send(view_, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  Send(view_, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  const QImage screen = view_.grab().toImage();
  const QImage picture = ReadBmp(Export());
  int outline = 0;
  for (int x = from.x(); x <= to.x(); ++x) {
    outline += screen.pixel(x, from.y()) == kBlack && picture.pixel(x, from.y()) != kBlack;
  }
  EXPECT_GT(outline, (to.x() - from.x()) * 9 / 10);
  Send(view_, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  // The zoom is done and the outline gone: the screen shows what an export writes.
  EXPECT_EQ(ScreenOf(view_), ReadBmp(Export()));
}

TEST_F(ChartViewTest, RightDragScrollsByTheValueDistance) {
  AddClick(view_, 225);
  const AxisRanges before = view_.Model().Ranges();
  const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
  const QPoint from = PlotPoint(0.5, 0.5);
  const QPoint to = from + QPoint(40, 30);
  Send(view_, QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
  Send(view_, QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
  const AxisRanges scrolled = view_.Model().Ranges();
  EXPECT_FALSE(view_.Model().IsAutomatic());
  const double dx =
      InvTransform(layout.bottom.map, to.x()) - InvTransform(layout.bottom.map, from.x());
  const double dy = InvTransform(layout.left.map, to.y()) - InvTransform(layout.left.map, from.y());
  EXPECT_GT(dx, 0);
  EXPECT_LT(dy, 0);
  EXPECT_DOUBLE_EQ(scrolled.x_min, before.x_min - dx);
  EXPECT_DOUBLE_EQ(scrolled.x_max, before.x_max - dx);
  EXPECT_DOUBLE_EQ(scrolled.y_min, before.y_min - dy);
  EXPECT_DOUBLE_EQ(scrolled.y_max, before.y_max - dy);

  // Leaving the plot rectangle ends the scroll.
  Send(view_, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::RightButton);
  Send(view_, QEvent::MouseMove, from, Qt::NoButton, Qt::RightButton);
  EXPECT_EQ(view_.Model().Ranges(), scrolled);
  Send(view_, QEvent::MouseButtonRelease, from, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(ReadBmp(Export()), ScreenOf(view_));

  // Undoing the zoom also undoes a scroll.
  Drag(view_, Qt::LeftButton, PlotPoint(0.6, 0.6), PlotPoint(0.2, 0.2));
  EXPECT_EQ(view_.Model().Ranges(), before);
}

// A right-button click opens the menu and scrolls nothing, also when the
// pointer trembles within Qt's start-drag distance between the press and
// the release: a scroll there would fix the ranges, so that later plots
// no longer scale the axes.
TEST_F(ChartViewTest, RightClickThatTremblesOpensTheMenuAndScrollsNothing) {
  AddClick(view_, 225);
  const QImage automatic = ScreenOf(view_);
  const QPoint from = PlotPoint(0.5, 0.5);
  const int distance = QApplication::startDragDistance();
  ASSERT_GE(distance, 2);
  const QPoint edge = from + QPoint(distance / 2, distance - distance / 2);  // the distance itself
  Send(view_, QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
  Send(view_, QEvent::MouseMove, from + QPoint(1, 1), Qt::NoButton, Qt::RightButton);
  Send(view_, QEvent::MouseMove, edge, Qt::NoButton, Qt::RightButton);
  EXPECT_TRUE(view_.Model().IsAutomatic());
  Send(view_, QEvent::MouseButtonRelease, edge, Qt::RightButton, Qt::NoButton);
  EXPECT_TRUE(view_.Model().IsAutomatic());
  EXPECT_EQ(ScreenOf(view_), automatic);
  auto* menu = view_.findChild<QMenu*>(QStringLiteral("ChartMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  menu->close();
}

// Beyond that distance the press is a scroll from the press on: the first
// move shifts the ranges by the whole way, and a release back at the press
// opens no menu.
TEST_F(ChartViewTest, RightDragBeyondTheClickScrollsTheWholeWayAndOpensNoMenu) {
  AddClick(view_, 225);
  const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
  const QPoint from = PlotPoint(0.5, 0.5);
  const QPoint beyond = from + QPoint(QApplication::startDragDistance() + 1, 0);
  Send(view_, QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
  Send(view_, QEvent::MouseMove, beyond, Qt::NoButton, Qt::RightButton);
  EXPECT_EQ(view_.Model().Ranges(), ScrolledRanges(layout, from, beyond));
  Send(view_, QEvent::MouseMove, from, Qt::NoButton, Qt::RightButton);
  Send(view_, QEvent::MouseButtonRelease, from, Qt::RightButton, Qt::NoButton);
  EXPECT_FALSE(view_.Model().IsAutomatic());
  const auto* menu = view_.findChild<QMenu*>(QStringLiteral("ChartMenu"));
  EXPECT_TRUE(menu == nullptr || !menu->isVisible());
}

// A failure box that opens during a drag takes the release, which never
// reaches the chart. The drag ends at the next move or press without its
// button: no outline follows the pointer, and neither that move nor the next
// click zooms or scrolls.
TEST_F(ChartViewTest, DragEndsWhenAnotherWindowTookItsRelease) {
  AddClick(view_, 225);
  const QImage automatic = ScreenOf(view_);
  const struct {
    const char* name;
    Qt::MouseButton button;
    bool moves_before_the_click;
  } cases[] = {
      {"zoom, then a move and a click", Qt::LeftButton, true},
      {"zoom, then a click", Qt::LeftButton, false},
      {"scroll, then a move and a click", Qt::RightButton, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Send(view_, QEvent::MouseButtonPress, PlotPoint(0.2, 0.2), c.button, c.button);
    // The release lands on the box.
    if (c.moves_before_the_click) {
      Send(view_, QEvent::MouseMove, PlotPoint(0.6, 0.7), Qt::NoButton, Qt::NoButton);
      EXPECT_TRUE(view_.Model().IsAutomatic());
      EXPECT_EQ(ScreenOf(view_), automatic);
    }
    // A click right of and below the press: a zoom if the drag still ran.
    Send(view_, QEvent::MouseButtonPress, PlotPoint(0.7, 0.8), Qt::LeftButton, Qt::LeftButton);
    Send(view_, QEvent::MouseButtonRelease, PlotPoint(0.7, 0.8), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(view_.Model().IsAutomatic());
    EXPECT_EQ(ScreenOf(view_), automatic);
  }
}

// The screen shows the kept frame until something it shows changes; after
// each change it shows what a chart made afresh in that state shows.
TEST_F(ChartViewTest, KeptFrameFollowsEveryChangeItShows) {
  QPalette other = view_.palette();
  other.setColor(QPalette::Button, QColor(10, 120, 200));
  other.setColor(QPalette::Light, QColor(250, 240, 10));
  const struct {
    const char* name;
    std::function<void(ChartView&)> change;
  } steps[] = {
      {"points", [](ChartView& v) { AddPowerCurve(v, 225); }},
      {"more points", [](ChartView& v) { AddPowerCurve(v, 100); }},
      {"separators",
       [](ChartView& v) {
         v.SetSeparators({U',', U' '});
       }},
      {"colours", [&](ChartView& v) { v.setPalette(other); }},
      {"size", [](ChartView& v) { v.resize(500, 400); }},
      {"ranges",
       [](ChartView& v) {
         Drag(v, Qt::LeftButton, testing_support::PlotPoint(v, 0.2, 0.2),
              testing_support::PlotPoint(v, 0.7, 0.7));
       }},
      {"automatic ranges", [](ChartView& v) { v.ShowAll(); }},
  };
  std::vector<const std::function<void(ChartView&)>*> done;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const QImage before = ScreenOf(view_);
    step.change(view_);
    done.push_back(&step.change);
    ChartView fresh;
    for (const auto* change : done) (*change)(fresh);
    const QImage expected = ScreenOf(fresh);
    EXPECT_NE(expected, before);
    EXPECT_EQ(ScreenOf(view_), expected);
  }
}

// Application fonts for as long as it lives: the files of Debian's older
// fonts-liberation, whose families have the designed fonts' names and other
// glyphs.
class OtherDesignedFontFiles {
 public:
  OtherDesignedFontFiles() {
    for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSerif-BoldItalic.ttf"}) {
      const int id = QFontDatabase::addApplicationFont(
          QStringLiteral("/usr/share/fonts/truetype/liberation/") + QLatin1String(file));
      if (id >= 0) ids_.push_back(id);
    }
  }
  OtherDesignedFontFiles(const OtherDesignedFontFiles&) = delete;
  OtherDesignedFontFiles& operator=(const OtherDesignedFontFiles&) = delete;
  ~OtherDesignedFontFiles() {
    for (const int id : ids_) QFontDatabase::removeApplicationFont(id);
  }
  bool AllAdded() const { return ids_.size() == 2; }

 private:
  std::vector<int> ids_;
};

// The designed families stay, but the fonts behind them can change: the
// program brings every font back after the first frame and tells each
// widget with a FontChange. The kept frame goes then, and "1.bmp" shows the
// new fonts too.
TEST_F(ChartViewTest, KeptFrameFollowsTheFontsBehindTheDesignedNames) {
  AddPowerCurve(view_, 225);
  const QImage before = ScreenOf(view_);
  const OtherDesignedFontFiles other_fonts;
  if (!other_fonts.AllAdded()) GTEST_SKIP() << "fonts-liberation's files are not installed";
  QEvent change(QEvent::FontChange);
  QApplication::sendEvent(&view_, &change);
  ChartView fresh;
  AddPowerCurve(fresh, 225);
  const QImage expected = ScreenOf(fresh);
  ASSERT_NE(expected, before) << "the other files draw the same";
  EXPECT_EQ(ScreenOf(view_), expected);
  EXPECT_EQ(ReadBmp(Export()), expected);
}

bool NeighboursDiffer(const QStringList& labels) {
  for (qsizetype i = 1; i < labels.size(); ++i) {
    if (labels[i - 1] == labels[i]) return false;
  }
  return true;
}

// Plotted with Uc 1.7e308 and then -1.7e308 (Eq 1, Xd 1, B 90): the power
// axis spans -1.7e308 ... 1.7e308, whose span is beyond the double range.
class ChartViewAtTheLimitsTest : public ChartViewTest {
 protected:
  void SetUp() override {
    for (const double uc : {1.7e308, -1.7e308}) AddClick(view_, calc::ComputePower({uc, 1, 1, 90}));
    ASSERT_EQ(view_.Model().Ranges().y_min, -1.7e308);
    ASSERT_EQ(view_.Model().Ranges().y_max, 1.7e308);
  }
  // The picture is whole: labels on both axes and both curves in the plot.
  void ExpectDrawn() {
    const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
    EXPECT_GE(layout.left.labels.size(), 3);
    EXPECT_GE(layout.bottom.labels.size(), 3);
    EXPECT_TRUE(NeighboursDiffer(layout.left.labels)) << layout.left.labels.join("|").toStdString();
    const QImage screen = ScreenOf(view_);
    EXPECT_GT(CountPixels(screen, layout.plot_rect, kGreen), 300);
    EXPECT_GT(CountPixels(screen, layout.plot_rect, kRed), 100);
  }
};

// A right-button drag across the plot moves the power axis until it meets
// the edge of the double range, and there the move stops; its span, the
// labels and the curves stay.
TEST_F(ChartViewAtTheLimitsTest, ScrollStopsAtTheEdgeOfTheDoubleRange) {
  for (const int direction : {-1, 1}) {  // up, then down
    SCOPED_TRACE(direction < 0 ? "up" : "down");
    const QPoint start = PlotPoint(0.5, 0.5);
    QPoint pos = start;
    Send(view_, QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton);
    for (int move = 0; move < 16; ++move) {
      pos += QPoint(5, 10 * direction);
      Send(view_, QEvent::MouseMove, pos, Qt::NoButton, Qt::RightButton);
      const AxisRanges r = view_.Model().Ranges();
      ASSERT_TRUE(IsDrawable(r)) << move;
      EXPECT_NEAR(static_cast<double>((static_cast<long double>(r.y_max) - r.y_min) / 3.4e308L), 1,
                  1e-12);
    }
    // The pointer moved about half the plot height: far enough for the edge.
    const AxisRanges at_edge = view_.Model().Ranges();
    EXPECT_EQ(direction < 0 ? at_edge.y_min : at_edge.y_max, direction * DBL_MAX);
    pos += QPoint(5, 10 * direction);
    Send(view_, QEvent::MouseMove, pos, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(view_.Model().Ranges().y_min, at_edge.y_min);
    EXPECT_EQ(view_.Model().Ranges().y_max, at_edge.y_max);
    Send(view_, QEvent::MouseButtonRelease, pos, Qt::RightButton, Qt::NoButton);
    ExpectDrawn();
    EXPECT_EQ(ReadBmp(Export()), ScreenOf(view_));
  }
}

// A zoom rectangle reaching far beyond the plot, in a range near the limits,
// is cut at the edge of the double range.
TEST_F(ChartViewAtTheLimitsTest, ZoomBeyondTheDoubleRangeStopsAtItsEdge) {
  const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
  const QPoint on_left_axis(layout.plot_rect.left() - 20, layout.plot_rect.top() + 10);
  Drag(view_, Qt::LeftButton, on_left_axis, layout.plot_rect.bottomRight() + QPoint(300, 3000));
  const AxisRanges r = view_.Model().Ranges();
  ASSERT_FALSE(view_.Model().IsAutomatic());
  ASSERT_TRUE(IsDrawable(r));
  EXPECT_EQ(r.y_min, -DBL_MAX);
  EXPECT_GT(r.y_max, 1e308);
  EXPECT_LT(r.y_max, 1.7e308);
  ExpectDrawn();
}

// Zooming on into the same spot: once the dragged rectangle holds a single
// double, the zoom stops there and every range stays a range.
TEST_F(ChartViewTest, ZoomDeeperThanTheDoublesResolveStopsThere) {
  AddClick(view_, 225);
  AxisRanges before;
  for (int zoom = 0; zoom < 40; ++zoom) {
    before = view_.Model().Ranges();
    // Off-centre, so that on a range of two doubles both edges of the
    // rectangle round to the same one.
    Drag(view_, Qt::LeftButton, PlotPoint(0.1, 0.1), PlotPoint(0.35, 0.35));
    const AxisRanges r = view_.Model().Ranges();
    ASSERT_TRUE(IsDrawable(r)) << zoom;
    ASSERT_LT(r.x_min, r.x_max) << zoom;
    ASSERT_LT(r.y_min, r.y_max) << zoom;
    const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
    EXPECT_TRUE(NeighboursDiffer(layout.bottom.labels)) << zoom;
    EXPECT_TRUE(NeighboursDiffer(layout.left.labels)) << zoom;
  }
  // A quarter of the range each time: after 40 zooms (1e-24 of the start)
  // the ranges are down to a few doubles and stopped there.
  const AxisRanges r = view_.Model().Ranges();
  EXPECT_EQ(r, before);
  EXPECT_LE(r.x_max, r.x_min + 64 * (std::nextafter(r.x_min, 4.0) - r.x_min));
  EXPECT_LE(r.y_max, r.y_min + 64 * (std::nextafter(r.y_min, 500.0) - r.y_min));
  EXPECT_EQ(ReadBmp(Export()), ScreenOf(view_));
}

// Six zooms take the angle axis below a thousandth per label step; the
// labels stay a thousandth apart rather than repeat the same three decimals.
TEST_F(ChartViewTest, DeepZoomLabelsNeverRepeat) {
  AddClick(view_, 225);
  for (int zoom = 1; zoom <= 6; ++zoom) {
    Drag(view_, Qt::LeftButton, PlotPoint(0.3, 0.3), PlotPoint(0.63, 0.63));
    const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
    EXPECT_TRUE(NeighboursDiffer(layout.bottom.labels))
        << zoom << ": " << layout.bottom.labels.join("|").toStdString();
    EXPECT_TRUE(NeighboursDiffer(layout.left.labels))
        << zoom << ": " << layout.left.labels.join("|").toStdString();
  }
  const AxisRanges r = view_.Model().Ranges();
  const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
  ASSERT_LT(r.x_max - r.x_min, 0.01);
  // Every multiple of 0.001 in the range, each with its own text.
  const auto thousandths =
      static_cast<qsizetype>(std::floor(r.x_max * 1000) - std::ceil(r.x_min * 1000) + 1);
  EXPECT_EQ(layout.bottom.labels.size(), thousandths);
  for (std::size_t i = 1; i < layout.bottom.ticks.size(); ++i) {
    EXPECT_NEAR(layout.bottom.ticks[i] - layout.bottom.ticks[i - 1], 0.001, 1e-12);
  }
}

// The read-out of the point under the pointer, a tooltip of its own. Each
// test starts and ends with no tooltip showing.
class ChartViewReadoutTest : public ChartViewTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TooltipGone());
    view_.show();
    QApplication::processEvents();
  }
  void TearDown() override {
    QToolTip::hideText();
    EXPECT_TRUE(TooltipGone());
  }

  // Qt lets a tooltip fade for a moment after it is told to go.
  static bool TooltipGone() {
    return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
  }
  static std::string Tooltip() {
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : "(no tooltip)";
  }

  // The pixel where the point (x, y) is drawn, moved by `offset`.
  QPoint PixelOf(double x, double y, QPoint offset = {}) const {
    const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
    return QPoint(static_cast<int>(layout.bottom.map.Pixel(x)),
                  static_cast<int>(layout.left.map.Pixel(y))) +
           offset;
  }
  void MoveTo(QPoint pos, Qt::MouseButtons buttons = Qt::NoButton) {
    Send(view_, QEvent::MouseMove, pos, Qt::NoButton, buttons);
  }
};

constexpr double kHalfPi = 0x1.921fb54442d18p0;       // sample 180 of the plot command
constexpr double kTenDegrees = 0x1.657184ae74487p-3;  // sample 20

TEST_F(ChartViewReadoutTest, ShowsThePointNearestToThePointer) {
  AddClick(view_, 225);
  MoveTo(PixelOf(kHalfPi, 225, {0, 3}));
  EXPECT_EQ(Tooltip(), "P·sin x\nx = 1.5707963267949 рад = 90°\ny = 225");
  // The reference line where the curve runs far below it.
  MoveTo(PixelOf(kTenDegrees, 160, {0, -2}));
  EXPECT_EQ(Tooltip(), "опорная линия 160\nx = 0.174532925199433 рад = 10°\ny = 160");
  // Halfway between the line and the lower axis nothing lies near.
  MoveTo(PixelOf(kHalfPi, 80));
  EXPECT_TRUE(TooltipGone());
}

TEST_F(ChartViewReadoutTest, TellsTheValuesOfAllPlotsAtTheAngle) {
  for (const double power : {225.0, 112.5, 300.0}) AddClick(view_, power);
  MoveTo(PixelOf(kHalfPi, 112.5, {0, 1}));
  EXPECT_EQ(Tooltip(),
            "P·sin x\nx = 1.5707963267949 рад = 90°\ny = 112.5\n3 значения от 112.5 до 300");
  MoveTo(PixelOf(kTenDegrees, 160, {0, 1}));
  EXPECT_EQ(Tooltip(),
            "опорная линия 160\nx = 0.174532925199433 рад = 10°\ny = 160\n3 значения, все 160");
}

TEST_F(ChartViewReadoutTest, WritesNumbersWithTheChartsSeparators) {
  view_.SetSeparators({U',', U'\u00A0'});
  AddClick(view_, 112.5);
  MoveTo(PixelOf(kHalfPi, 112.5, {0, 2}));
  EXPECT_EQ(Tooltip(), "P·sin x\nx = 1,5707963267949 рад = 90°\ny = 112,5");
}

TEST_F(ChartViewReadoutTest, GoesWhenThePointerLeavesThePlotOrTheChart) {
  AddClick(view_, 225);
  const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
  const QPoint near_peak = PixelOf(kHalfPi, 225, {0, 2});
  MoveTo(near_peak);
  ASSERT_TRUE(QToolTip::isVisible());
  // Above the plot's top edge, two pixels from the peak.
  MoveTo(QPoint(near_peak.x(), layout.plot_rect.top() - 2));
  EXPECT_TRUE(TooltipGone());

  MoveTo(near_peak);
  ASSERT_TRUE(QToolTip::isVisible());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&view_, &leave);
  EXPECT_TRUE(TooltipGone());
}

// A press takes the read-out away, and a drag runs exactly as without it.
// A plot while the pointer rests over the chart (from the keyboard): the
// values read out before are no longer the chart's.
TEST_F(ChartViewReadoutTest, GoesWhenTheChartChanges) {
  AddClick(view_, 225);
  MoveTo(PixelOf(kHalfPi, 225, {0, 3}));
  ASSERT_TRUE(QToolTip::isVisible());
  AddClick(view_, 112.5);
  EXPECT_TRUE(TooltipGone()) << Tooltip();
}

TEST_F(ChartViewReadoutTest, GoesOnAPressAndStaysAwayDuringADrag) {
  AddClick(view_, 225);
  const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
  const QPoint from = PixelOf(kHalfPi, 225, {0, 2});
  const QPoint to = PixelOf(kHalfPi + 0.5, 160, {0, 1});  // near the line
  MoveTo(from);
  ASSERT_TRUE(QToolTip::isVisible());

  Send(view_, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(TooltipGone());
  MoveTo(to, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(QToolTip::isVisible());
  // The outline shows on the screen as it does without the read-out.
  EXPECT_EQ(view_.grab().toImage().pixel(from.x() + 5, from.y()), kBlack);
  Send(view_, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(QToolTip::isVisible());
  EXPECT_EQ(view_.Model().Ranges(), ZoomedRanges(layout, from, to));

  // A right-button scroll the same.
  const ChartLayout zoomed_layout = LayoutChart(view_.Model(), view_.size(), 1);
  const QPoint start = PlotPoint(0.5, 0.5);
  MoveTo(start);
  Send(view_, QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton);
  EXPECT_TRUE(TooltipGone());
  for (const QPoint step : {QPoint(10, 5), QPoint(20, 10)}) {
    MoveTo(start + step, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_FALSE(QToolTip::isVisible());
  }
  Send(view_, QEvent::MouseButtonRelease, start + QPoint(20, 10), Qt::RightButton, Qt::NoButton);
  // Each move scrolls from the picture of the ranges before it.
  const AxisRanges first = ScrolledRanges(zoomed_layout, start, start + QPoint(10, 5));
  ChartModel after_first = view_.Model();
  after_first.FixRanges(first);
  EXPECT_EQ(view_.Model().Ranges(), ScrolledRanges(LayoutChart(after_first, view_.size(), 1),
                                                   start + QPoint(10, 5), start + QPoint(20, 10)));
}

// A button held down from outside the chart (no drag of the chart's own)
// shows no read-out either.
TEST_F(ChartViewReadoutTest, NoReadoutWhileAButtonIsHeld) {
  AddClick(view_, 225);
  MoveTo(PixelOf(kHalfPi, 225, {0, 2}), Qt::MiddleButton);
  QApplication::processEvents();
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(ChartViewReadoutTest, PictureAndExportNeverShowIt) {
  AddClick(view_, 225);
  const QImage screen = ScreenOf(view_);
  const QImage exported = ReadBmp(Export());
  MoveTo(PixelOf(kHalfPi, 225, {0, 2}));
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(ScreenOf(view_), screen);
  EXPECT_EQ(ReadBmp(Export()), exported);
  EXPECT_EQ(exported, screen);
}

// The window scrolled so that most of the chart is out of view: the file
// still holds the whole chart.
TEST(ChartViewExportTest, ExportWhileScrolledOutOfViewHoldsTheWholeChart) {
  QTemporaryDir dir;
  QScrollArea area;
  auto content = std::make_unique<QWidget>();
  content->resize(1353, 705);
  auto* view = new ChartView(content.get());
  view->move(48, 168);
  area.setWidget(content.release());
  area.resize(300, 200);
  area.show();
  QApplication::processEvents();
  area.horizontalScrollBar()->setValue(500);
  area.verticalScrollBar()->setValue(450);
  QApplication::processEvents();
  ASSERT_FALSE(view->visibleRegion().boundingRect().contains(QRect(QPoint(0, 0), view->size())));

  ChartView unscrolled;
  AddClick(*view, 225);
  AddClick(unscrolled, 225);
  view->SaveChartBitmap(dir.filePath("1.bmp"));
  const QImage exported = ReadBmp(dir.filePath("1.bmp"));
  EXPECT_EQ(exported.size(), QSize(649, 465));
  EXPECT_EQ(exported, ScreenOf(unscrolled));
}

}  // namespace
}  // namespace chart
