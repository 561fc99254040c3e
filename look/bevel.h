// The raised one-pixel bevel of a panel: top and left edge in the highlight
// colour, bottom and right edge in the shadow colour. Panel1 and the chart's
// panel both draw it, and the chart its plot's outline with the same frame.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace look {

// The edges of `rect`, `width` pixels wide inside it: top and left in
// `top_left`, then bottom and right in `bottom_right`, so the top-right and
// bottom-left corners are in `bottom_right`.
void PaintFrame(QPainter& painter, const QRect& rect, int width, const QColor& top_left,
                const QColor& bottom_right);

// Fills `rect` with `face` and draws the bevel along its edges, `width`
// pixels wide (the designed pixel in device pixels, see device_pixels.h).
// The shadow edges are drawn last, so the top-right and bottom-left corners
// are in the shadow colour.
void PaintRaisedPanel(QPainter& painter, const QRect& rect, const QColor& face,
                      const QColor& highlight, const QColor& shadow, int width = 1);

}  // namespace look
