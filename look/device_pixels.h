// Designed lengths on a scaled screen. The window and the chart are designed
// in device-independent pixels; on a screen of device pixel ratio r (Qt's
// desktop scaling: 1.25 at 120 dpi, 2 at 192 dpi) a designed pixel covers r
// device pixels. What the program draws itself (bevels, the chart's lines,
// ticks, gaps and font sizes) is drawn at whole device pixels, so that every
// line is crisp and equally wide; at ratio 1 every length is as designed.
#pragma once

#include <QSize>

class QPainter;

namespace look {

// The designed length `designed` (>= 0) in whole device pixels: designed * r
// rounded half away from zero, and at least 1 for a length of 1 or more, so
// that no line disappears.
//   DevicePixels(1, 1.25) == 1, DevicePixels(2, 1.25) == 3 (2.5 rounded),
//   DevicePixels(4, 2) == 8, DevicePixels(1, 0.4) == 1 (0.4 rounded is 0)
int DevicePixels(int designed, qreal ratio);

// The device size of a widget or image of logical `size`, rounded as Qt
// rounds it (each side to the nearest pixel, as QWidget::grab does).
//   DeviceSize({649, 465}, 1.25) == {811, 581}; at 2: {1298, 930}
QSize DeviceSize(QSize size, qreal ratio);

// Makes the painter's coordinates the device pixels of its paint device
// (a widget or an image with a device pixel ratio), which Qt otherwise
// scales by that ratio, and returns the ratio. Call it right after the
// painter begins.
qreal PaintInDevicePixels(QPainter& painter);

}  // namespace look
