// The chart as a screen reader sees it through QAccessible: role, name, a
// description that follows the points and ranges, and the events that
// announce a change, on the chart and through its notification.
#include "chart/chart_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMenu>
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

  // The chart's one child, its announcement.
  QAccessibleInterface* Announcement() {
    QAccessibleInterface* chart = Interface();
    return chart != nullptr && chart->childCount() == 1 ? chart->child(0) : nullptr;
  }
  // How often the announcement was shown, renamed first each time, since
  // the last call; after control is back in the loop.
  int AnnouncementsShown() {
    QApplication::processEvents();
    QAccessibleInterface* child = Announcement();
    if (child == nullptr) {
      ADD_FAILURE() << "the chart has no announcement";
      return -1;
    }
    QObject* announcement = child->object();
    const int shown = events_->Count(announcement, QAccessible::ObjectShow);
    EXPECT_EQ(events_->Count(announcement, QAccessible::NameChanged), shown);
    events_->Clear();
    return shown;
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

// The description reads the first curve against the analysis' level: a new
// level is announced with the new figures; the marks alone change no words.
TEST_F(ChartAccessibleTest, ANewLevelIsAnnouncedTheMarksAreNot) {
  AddPowerCurve(view_, 225);
  StartRecording();
  Analysis analysis = view_.AnalysisState();
  analysis.marks = true;
  view_.SetAnalysis(analysis);
  EXPECT_EQ(DescriptionChanges(), 0) << "marks";
  analysis.level = 100;
  view_.SetAnalysis(analysis);
  EXPECT_EQ(DescriptionChanges(), 1) << "level";
  EXPECT_TRUE(Description().endsWith(QStringLiteral("кривая 1: δ0 = 26.39°, Kз = 125.0 %")))
      << Description().toStdString();
}

TEST_F(ChartAccessibleTest, DragsThatChangeNothingAreNotAnnounced) {
  AddClick(view_, 225);
  StartRecording();
  const QPoint from = PlotPoint(0.3, 0.3);
  Drag(view_, Qt::LeftButton, from, from + QPoint(10, 40));  // too small to zoom
  ASSERT_TRUE(view_.Model().IsAutomatic());
  EXPECT_EQ(DescriptionChanges(), 0);
}

// A screen reader's "show menu" action opens the context menu, so the
// chart's commands are there without a mouse.
TEST_F(ChartAccessibleTest, ShowMenuActionOpensTheContextMenu) {
  QAccessibleActionInterface* actions = Interface()->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  const QMenu* menu = view_.findChild<QMenu*>(QStringLiteral("ChartMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->actions().size(), 8);  // the five commands, a separator and the analysis' two
  const_cast<QMenu*>(menu)->hide();
}

// The notification that a screen reader speaks wherever the focus is: the
// chart's one child, silent and invisible until the chart changes.
TEST_F(ChartAccessibleTest, HasAnInvisibleNotificationAsItsOneChild) {
  QAccessibleInterface* chart = Interface();
  ASSERT_EQ(chart->childCount(), 1);
  QAccessibleInterface* announcement = chart->child(0);
  ASSERT_NE(announcement, nullptr);
  EXPECT_EQ(announcement->role(), QAccessible::Notification);
  EXPECT_EQ(announcement->parent(), chart);
  EXPECT_EQ(chart->indexOfChild(announcement), 0);
  EXPECT_EQ(chart->child(1), nullptr);
  EXPECT_EQ(announcement->childCount(), 0);
  EXPECT_TRUE(announcement->state().invisible);
  EXPECT_FALSE(announcement->state().focusable);
}

// After a plot, a zoom and a scroll, the notification shows, named by the
// chart's new description.
TEST_F(ChartAccessibleTest, APlotAZoomAndAScrollShowTheNotificationWithTheNewDescription) {
  ASSERT_NE(Announcement(), nullptr);
  StartRecording();
  AddClick(view_, 225);
  EXPECT_EQ(AnnouncementsShown(), 1) << "plot";
  EXPECT_FALSE(Announcement()->state().invisible);
  EXPECT_EQ(Announcement()->text(QAccessible::Name),
            QStringLiteral("Series1: 361 точка; Series2: 361 точка; "
                           "x от 0 до 3.14159265358979; y от 0 до 225"));

  Drag(view_, Qt::LeftButton, PlotPoint(0.2, 0.2), PlotPoint(0.6, 0.6));
  ASSERT_FALSE(view_.Model().IsAutomatic());
  EXPECT_EQ(AnnouncementsShown(), 1) << "zoom";
  const QString zoomed = Description();
  EXPECT_EQ(Announcement()->text(QAccessible::Name), zoomed);

  Drag(view_, Qt::RightButton, PlotPoint(0.5, 0.5), PlotPoint(0.4, 0.5));
  EXPECT_EQ(AnnouncementsShown(), 1) << "scroll";
  EXPECT_NE(Description(), zoomed);
  EXPECT_EQ(Announcement()->text(QAccessible::Name), Description());
  EXPECT_FALSE(Announcement()->state().invisible);
}

// Only a change a listener would hear is spoken: separators set again as
// they are, or on a chart whose description shows no number (as the window
// sets them at start), leave the words as they were.
TEST_F(ChartAccessibleTest, ChangesThatLeaveTheWordsAsTheyWereAreNotSpoken) {
  ASSERT_NE(Announcement(), nullptr);
  StartRecording();
  view_.SetSeparators({U',', U' '});
  EXPECT_EQ(AnnouncementsShown(), 0) << "separators of an empty chart";
  EXPECT_TRUE(Announcement()->state().invisible);
  EXPECT_EQ(Announcement()->text(QAccessible::Name), QStringLiteral("нет точек"));

  AddClick(view_, 225);
  EXPECT_EQ(AnnouncementsShown(), 1);
  view_.SetSeparators({U',', U' '});
  QApplication::processEvents();
  EXPECT_EQ(events_->Count(&view_, QAccessible::DescriptionChanged), 1);  // as before
  EXPECT_EQ(AnnouncementsShown(), 0) << "the same separators again";

  view_.SetSeparators({U'.', U' '});
  EXPECT_EQ(AnnouncementsShown(), 1) << "a decimal point for the comma";
  EXPECT_EQ(Announcement()->text(QAccessible::Name),
            QStringLiteral("Series1: 361 точка; Series2: 361 точка; "
                           "x от 0 до 3.14159265358979; y от 0 до 225"));
}

}  // namespace
}  // namespace chart
