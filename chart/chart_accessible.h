// What assistive technology (a screen reader through AT-SPI) learns about
// the chart widget: role QAccessible::Chart, the name kChartName (unless the
// widget has an accessible name of its own) and ChartDescription of its
// model, computed when asked, so it is never stale.
//
// A change of what the chart shows (points, ranges, separators) is announced
// by one QAccessible::DescriptionChanged event after the handler that made
// it returns, however many changes it made: a plot of 722 points is one
// event, as it is one repaint.
#pragma once

namespace chart {

class ChartView;

// Installs the interface factory that gives every ChartView the interface
// above. Must run before the first QAccessible::queryAccessibleInterface of
// a chart (ChartView's constructor calls it); calling it again does nothing.
void InstallChartAccessibility();

// Schedules the DescriptionChanged event of `chart` for when control returns
// to the event loop; further calls before then add nothing. Does nothing
// while accessibility is inactive (no screen reader or other client asked).
void NoteChartChanged(ChartView& chart);

}  // namespace chart
