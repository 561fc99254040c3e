// The least scroll that brings an area into view, and the area of a control
// that has to be seen when it takes the focus.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace app {

// The new start of the view on one axis so that [area_start, area_start +
// area_extent) is inside [start, start + view_extent), moving it as little
// as possible. An area larger than the view is aligned at its start.
//   LeastScrollOnAxis(0, 400, 26, 589) -> 26
//   LeastScrollOnAxis(26, 400, 40, 21) -> 26   (already in view)
//   LeastScrollOnAxis(26, 400, 0, 21)  -> 0
int LeastScrollOnAxis(int view_start, int view_extent, int area_start, int area_extent);

// Both axes: the new top-left of `view` (in content coordinates).
QPoint LeastScroll(const QRect& view, const QRect& area);

// The control's inner area (inside its border) in its own coordinates: the
// viewport of a scrolling control (the text area of a memo, without frame
// and scroll bars), the text area of a line edit inside its frame, otherwise
// the control's contents rectangle.
QRect InnerArea(const QWidget& control);

}  // namespace app
