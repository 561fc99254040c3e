// A point at a time into a series, for the tests that build one by hand:
// each a batch of one for Series::AddPoints, the one way points are stored.
#pragma once

#include <span>

#include "chart/core/series.h"

namespace chart::testing_support {

inline void AddPoint(Series& series, double x, double y) {
  const SeriesPoint point{x, y};
  series.AddPoints(std::span(&point, 1));
}

}  // namespace chart::testing_support
