// The chart's mouse zoom and scroll as pure functions of the layout and the
// pointer positions; the widget only keeps the drag state.
//
// Zoom: a left-button drag from inside the plot rectangle or from an axis.
// On release, more than 16 pixels in both directions is a zoom when the
// pointer went right and down (the dragged rectangle becomes the ranges) and
// undoes the zoom in any other direction; a smaller drag does nothing.
// Scroll: a right-button drag inside the plot rectangle moves the ranges by
// the value distance the pointer moved, so the picture follows the pointer.
//
// Positions are in the pixels of the picture the layout was made for
// (device pixels, chart_layout.h); the 16 pixels are designed ones.
#pragma once

#include <QPoint>

#include "chart/chart_layout.h"
#include "chart/core/chart_model.h"

namespace chart {

inline constexpr int kZoomMinDrag = 16;

enum class ZoomDrag { kNone, kZoomIn, kUndo };

// What a left-button drag from `press` to `release` does on a picture of
// device pixel ratio `ratio`, where 16 designed pixels are 16 * ratio.
//   (100, 100) -> (120, 130): kZoomIn; -> (80, 130): kUndo; -> (110, 200): kNone
//   at ratio 2: (100, 100) -> (132, 140): kNone; -> (133, 140): kZoomIn
ZoomDrag ClassifyZoomDrag(QPoint press, QPoint release, qreal ratio = 1);

// Whether a left-button press at `pos` starts a zoom: inside the plot
// rectangle or on the left or bottom axis (its labels and title included).
bool StartsZoom(const ChartLayout& layout, QPoint pos);

// The value ranges covered by the rectangle from `press` (top left) to
// `release` (bottom right), by the rule of ZoomedRange (axis_ranges.h) for
// each axis: within the double range, and an axis whose rectangle spans a
// single double keeps the range of `layout`.
// Precondition: press is above and left of release.
AxisRanges ZoomedRanges(const ChartLayout& layout, QPoint press, QPoint release);

// The ranges of `layout` moved by the value distance between the pixels
// `from` and `to`, by the rule of ShiftedRange: at the edge of the double
// range the move stops.
AxisRanges ScrolledRanges(const ChartLayout& layout, QPoint from, QPoint to);

}  // namespace chart
