// What assistive technology (a screen reader through AT-SPI) learns about
// the chart widget: role QAccessible::Chart, the name kChartName (unless the
// widget has an accessible name of its own) and ChartDescription of its
// model, computed when asked, so it is never stale.
//
// A change of what the chart shows (points, ranges, separators) is announced
// after the handler that made it returns, however many changes it made: a
// plot of 722 points is one announcement, as it is one repaint. It is
// announced twice over:
// - one QAccessible::DescriptionChanged event of the chart;
// - the chart's announcement, its one accessible child, of role
//   QAccessible::Notification (AT-SPI "notification"), named by the new
//   description, is shown (QAccessible::NameChanged, then ObjectShow),
//   when that description differs from the one it said last or, before
//   that, from the chart's first. A screen reader speaks a notification
//   that shows, wherever the keyboard focus is; Orca 43 speaks a changed
//   description only of the focused object, and the chart never takes the
//   focus. The announcement is invisible until it first speaks, and stays
//   then, saying the latest change.
// So a plot is heard as "notification, Series1: 361 точка; Series2: 361
// точка; x от 0 до 3.14159265358979; y от 0 до 225", and a change that
// leaves the words as they were (the same separators set again) is not
// heard.
#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace chart {

// What the interface asks of the chart widget, which implements it.
class AccessibleChart {
 public:
  // The description to read (chart_description.h).
  virtual QString AccessibleDescription() const = 0;
  // Opens the context menu at `global_pos` (screen coordinates).
  virtual void OpenMenuAt(QPoint global_pos) = 0;

 protected:
  ~AccessibleChart() = default;
};

// Gives `chart` the interface above and its announcement, which remembers
// the description as it is now. Installs the interface factory the first
// time. The chart widget's constructor calls it, before anything asks for
// the widget's interface. Precondition: `chart` is an AccessibleChart.
void SetUpChartAccessibility(QWidget& chart);

// Schedules the announcement of `chart` for when control returns to the
// event loop; further calls before then add nothing. Does nothing while
// accessibility is inactive (no screen reader or other client asked).
// Precondition: SetUpChartAccessibility(chart) has run.
void NoteChartChanged(QWidget& chart);

}  // namespace chart
