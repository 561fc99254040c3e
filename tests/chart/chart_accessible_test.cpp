// The chart as a screen reader sees it through QAccessible: role, name, a
// description that follows the points and ranges, and the events that
// announce a change.
#include "chart/chart_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <array>
#include <optional>

#include "calc/number_formatter.h"
#include "calc/power_model.h"
#include "chart/chart_view.h"
#include "chart/mouse_zoom.h"
#include "chart_test_support.h"
#include "support/accessibility_events.h"

namespace chart {
namespace {

using test_support::AccessibilityEvents;
using namespace testing_support;

QString Number(double value) {
  return QString::fromStdU16String(calc::FormatNumber(value, calc::NumberSeparators{}));
}

class ChartAccessibleTest : public testing::Test {
 protected:
  QAccessibleInterface* Interface() { return QAccessible::queryAccessibleInterface(&view_); }
  QString Description() { return Interface()->text(QAccessible::Description); }
  QPoint PlotPoint(double fx, double fy) const { return testing_support::PlotPoint(view_, fx, fy); }
  int DescriptionChanges() {
    QApplication::processEvents();  // the event is sent once control is back in the loop
    const int count = events_->Count(&view_, QAccessible::DescriptionChanged);
    events_->Clear();
    return count;
  }
  void StartRecording() {
    events_.emplace();
    ASSERT_TRUE(AccessibilityEvents::Active());
  }

  ChartView view_;
  std::optional<AccessibilityEvents> events_;
};

TEST_F(ChartAccessibleTest, IsAChartNamedByItsTitle) {
  QAccessibleInterface* chart = Interface();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->role(), QAccessible::Chart);
  EXPECT_EQ(chart->text(QAccessible::Name),
            QStringLiteral("Зависимость мощности генератора от угла"));
  EXPECT_EQ(chart->object(), &view_);
  EXPECT_FALSE(chart->state().focusable);  // it never takes the focus

  view_.setAccessibleName(QStringLiteral("другое имя"));  // a name of its own wins
  EXPECT_EQ(chart->text(QAccessible::Name), QStringLiteral("другое имя"));
}

TEST_F(ChartAccessibleTest, DescriptionFollowsThePointsAndTheRanges) {
  EXPECT_EQ(Description(), QStringLiteral("нет точек"));

  AddClick(view_, 225);
  EXPECT_EQ(Description(), QStringLiteral("Series1: 361 точка; Series2: 361 точка; "
                                          "x от 0 до 3.14159265358979; y от 0 до 225"));

  // A zoom: the description reads the dragged rectangle's values.
  const QPoint from = PlotPoint(0.25, 0.2);
  const QPoint to = PlotPoint(0.6, 0.7);
  const AxisRanges zoomed = ZoomedRanges(LayoutChart(view_.Model(), view_.size(), 1), from, to);
  Drag(view_, Qt::LeftButton, from, to);
  ASSERT_EQ(view_.Model().Ranges(), zoomed);
  EXPECT_EQ(Description(),
            QStringLiteral("Series1: 361 точка; Series2: 361 точка; x от ") + Number(zoomed.x_min) +
                QStringLiteral(" до ") + Number(zoomed.x_max) + QStringLiteral("; y от ") +
                Number(zoomed.y_min) + QStringLiteral(" до ") + Number(zoomed.y_max));
  EXPECT_GT(zoomed.x_min, 0);  // not the automatic range
  EXPECT_LT(zoomed.y_max, 225);

  // Undone: the automatic ranges again, with the separators set since.
  view_.SetSeparators({U',', U' '});
  Drag(view_, Qt::LeftButton, to, from);
  EXPECT_EQ(Description(), QStringLiteral("Series1: 361 точка; Series2: 361 точка; "
                                          "x от 0 до 3,14159265358979; y от 0 до 225"));
}

// However many points a command adds, a screen reader hears of it once,
// after the command, as the widget repaints once.
TEST_F(ChartAccessibleTest, AddedPointsAreAnnouncedOnceAfterTheCommand) {
  StartRecording();
  AddClick(view_, 225);                                                   // 722 AddPoint calls
  EXPECT_EQ(events_->Count(&view_, QAccessible::DescriptionChanged), 0);  // not yet
  EXPECT_EQ(DescriptionChanges(), 1);
  EXPECT_EQ(DescriptionChanges(), 0);  // and only once

  const std::array<SeriesPoint, 2> batch = {{{0, 1}, {1, 2}}};
  view_.AddPoints(0, batch);
  view_.AddPoints(1, batch);
  EXPECT_EQ(DescriptionChanges(), 1);
}

TEST_F(ChartAccessibleTest, ZoomScrollUndoAndSeparatorsAreAnnounced) {
  AddClick(view_, 225);
  StartRecording();

  Drag(view_, Qt::LeftButton, PlotPoint(0.2, 0.2), PlotPoint(0.6, 0.6));
  ASSERT_FALSE(view_.Model().IsAutomatic());
  EXPECT_EQ(DescriptionChanges(), 1) << "zoom";

  Drag(view_, Qt::RightButton, PlotPoint(0.5, 0.5), PlotPoint(0.4, 0.5));
  EXPECT_EQ(DescriptionChanges(), 1) << "scroll";

  Drag(view_, Qt::LeftButton, PlotPoint(0.6, 0.6), PlotPoint(0.2, 0.2));
  ASSERT_TRUE(view_.Model().IsAutomatic());
  EXPECT_EQ(DescriptionChanges(), 1) << "undo";

  view_.SetSeparators({U',', U' '});
  EXPECT_EQ(DescriptionChanges(), 1) << "separators";
}

TEST_F(ChartAccessibleTest, DragsThatChangeNothingAreNotAnnounced) {
  AddClick(view_, 225);
  StartRecording();
  const QPoint from = PlotPoint(0.3, 0.3);
  Drag(view_, Qt::LeftButton, from, from + QPoint(10, 40));  // too small to zoom
  ASSERT_TRUE(view_.Model().IsAutomatic());
  EXPECT_EQ(DescriptionChanges(), 0);
}

}  // namespace
}  // namespace chart
