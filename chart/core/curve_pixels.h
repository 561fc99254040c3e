// The pixel points of a fast-line series: the polyline through the stored
// points in stored order, as whole pixels for the screen and the raster
// files, or at the points' exact positions for the vector files.
//
// The curve filter keeps, per pixel column, only the first, lowest, highest
// and last point that fall in it (the Qwt way): the strokes inside one column
// are vertical and cover exactly the span from the lowest to the highest
// point, so the picture stays the same while the drawing cost stops growing
// with the number of points. A point on the same pixel as the point kept
// before it is skipped.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chart/core/scale_map.h"

namespace chart {

struct PixelPoint {
  std::int64_t x;
  std::int64_t y;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A position in pixels, fractions allowed.
struct PointF {
  double x;
  double y;
  friend bool operator==(const PointF&, const PointF&) = default;
};

// The polyline through (xs[i], ys[i]) mapped by x_map and y_map, with points
// on the pixel of the point before them skipped.
//
// With `filter`, only first, lowest, highest and last of each pixel column
// are kept. Columns left of `first_column` - pen_width and right of
// `last_column` + pen_width (outside the plot area, beyond the reach of the
// pen that draws the curve, `pen_width` pixels wide) each count as one
// column, whose points are kept at their own pixels.
// Preconditions: xs ascending (as a series stores them), x_map ascending or
// degenerate, xs.size() == ys.size(), pen_width >= 1.
std::vector<PixelPoint> CurvePixels(std::span<const double> xs, std::span<const double> ys,
                                    const ScaleMap& x_map, const ScaleMap& y_map,
                                    std::int64_t first_column, std::int64_t last_column,
                                    int pen_width, bool filter);

// The filtered polyline at the points' exact positions (ScaleMap::Transform
// on both axes), for a picture that may be enlarged, as an SVG or a PDF
// is: the same columns as CurvePixels with `filter`, each keeping its first
// point, its first lowest, its first highest and its last in stored order,
// so that the path runs through stored points only. A point at exactly the
// position of the point before it is skipped. Preconditions as CurvePixels'.
std::vector<PointF> CurvePoints(std::span<const double> xs, std::span<const double> ys,
                                const ScaleMap& x_map, const ScaleMap& y_map,
                                std::int64_t first_column, std::int64_t last_column, int pen_width);

}  // namespace chart
