// The verdicts in English words, for the command line's table (--analyze
// without --csv). The window says them in Russian (stability::VerdictText);
// the command line speaks English, like its help and its manual page, and
// its CSV carries the machine codes (stability::VerdictCode) instead.
#pragma once

#include <string>

#include "calc/number_separators.h"
#include "stability/curve_reading.h"
#include "stability/equal_area.h"

namespace cli {

// One curve's verdict, with the figures that help, written with
// `separators` as the result log writes numbers (calc::FormatNumber):
//   ok                    "margin within the norm: at least 20 %"
//   below_norm            "margin below the 20 % norm, not below the post-disturbance 8 %"
//   below_emergency_norm  "margin below the post-disturbance norm of 8 %"
//   touch                 "touches the level at 90 degrees: the stability limit, margin 0"
//   no_crossing           "no crossing: 0.5 short of the level" (level − A)
//   negative              "Pmax <= 0: the curve never rises above zero"
//   level_not_positive    "level <= 0: no operating point"
std::string CurveVerdictWords(const stability::CurveReading& reading,
                              const calc::NumberSeparators& separators);

// The equal-area verdict; a missing point says why, in the words of that
// curve's own verdict:
//   ok                    "stable if cleared by the critical clearing angle"
//   unstable              "unstable even if cleared at once"
//   stable                "stable whatever the clearing time"
//   no_pre_fault_point    "no operating point before the fault (no crossing: 10 short of the
//   level)" no_post_fault_point   "no operating point after clearing (Pmax <= 0: ...)"
//   fault_not_below_post  "the fault curve is not below the post-fault one: the equal-area
//                          criterion does not apply"
std::string EqualAreaVerdictWords(const stability::EqualAreaResult& result,
                                  const calc::NumberSeparators& separators);

}  // namespace cli
