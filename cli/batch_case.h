// One case of --batch: its four texts in, its CSV row out.
//
//   uc,eq,xd,b,p,delta0_deg,delta1_deg,sync_per_rad,reserve,margin_percent,verdict,error
//   100,90,40,90,225,45.32540104...,134.6745989...,158.19292...,65,40.625,ok,
//   100,90,0,90,,,,,,,,Floating point division by zero.
//
// The texts are read as the window reads its fields but with "." as the
// decimal point whatever the locale (as the chart's CSV export writes it),
// and computed with the window's code: p is the very double the result log
// would show for them, and the rest is the curve read against the level
// (curve_cells.h). A case that fails has only its texts and, in `error`, the
// text of the failure box the window would show. Every row ends in CR LF.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/number_separators.h"

namespace cli {

inline constexpr std::string_view kBatchHeader =
    "uc,eq,xd,b,p,delta0_deg,delta1_deg,sync_per_rad,reserve,margin_percent,verdict,error\r\n";

// The separators of the cases' texts.
inline constexpr calc::NumberSeparators kCaseSeparators{U'.', U','};

// Appends the row of the case of `texts` (Uc, Eq, Xd, B; valid UTF-8) read
// against `level`; returns whether the case succeeded. Never raises but
// std::bad_alloc.
bool AppendCaseRow(std::string& rows, const std::array<std::string_view, 4>& texts, double level);

// Appends the row of a line that holds no case: empty cells, and `error`.
void AppendFailedLineRow(std::string& rows, std::string_view error);

}  // namespace cli
