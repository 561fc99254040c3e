// Cutting a polyline to a box, so that the painter never sees coordinates
// far outside the plot (a point of a zoomed curve may map millions of pixels
// away, where the raster engine would lose precision or time).
#pragma once

#include <vector>

#include "chart/core/curve_pixels.h"

namespace chart {

// The parts of a polyline inside left <= x <= right, top <= y <= bottom,
// as polylines of at least two points. A segment crossing the border is cut
// at it (so the painter never sees far-away coordinates).
std::vector<std::vector<PointF>> ClipPolyline(const std::vector<PixelPoint>& points, double left,
                                              double top, double right, double bottom);
std::vector<std::vector<PointF>> ClipPolyline(const std::vector<PointF>& points, double left,
                                              double top, double right, double bottom);

}  // namespace chart
