// The raised one-pixel bevel of a panel: top and left edge in the highlight
// colour, bottom and right edge in the shadow colour. Panel1 and the chart's
// panel both draw it.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace look {

// Fills `rect` with `face` and draws the bevel along its edges, `width`
// pixels wide (the designed pixel in device pixels, see device_pixels.h).
// The shadow edges are drawn last, so the top-right and bottom-left corners
// are in the shadow colour.
void PaintRaisedPanel(QPainter& painter, const QRect& rect, const QColor& face,
                      const QColor& highlight, const QColor& shadow, int width = 1);

}  // namespace look
