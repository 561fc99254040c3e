// The form of a Russian noun that agrees with a count, for the chart's texts
// in words (the read-out at the pointer and the description for a screen
// reader): 1 точка, 2 точки, 5 точек, 11 точек, 21 точка.
#pragma once

#include <cstddef>
#include <string_view>

namespace chart {

// `one` after 1, 21, 31, ...; `few` after 2-4, 22-24, ...; `many` otherwise
// (0, 5-20, 25-30, ..., and every count ending in 11-14).
inline std::u16string_view RussianPlural(std::size_t count, std::u16string_view one,
                                         std::u16string_view few, std::u16string_view many) {
  const std::size_t last_two = count % 100;
  const std::size_t last = count % 10;
  if (last_two >= 11 && last_two <= 14) return many;
  if (last == 1) return one;
  if (last >= 2 && last <= 4) return few;
  return many;
}

}  // namespace chart
