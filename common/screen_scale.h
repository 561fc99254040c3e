// The range of screen scales the program draws at, and the check of the
// scale a user asks Qt for through QT_SCALE_FACTOR. Qt takes any number
// there: below 0 it crashes, and at 0, NaN or a huge factor it runs with no
// window at all.
#pragma once

#include <QString>

namespace common {

// Screens from 10 % to 800 % (--plot --scale, QT_SCALE_FACTOR). Below some
// scale the chart would have no pixels left, and Qt's logical screen would
// outgrow its integer geometry long before the scale reached 0.
inline constexpr double kMinScale = 0.1;
inline constexpr double kMaxScale = 8;

// Whether QT_SCALE_FACTOR, read as Qt reads it (a number in C notation;
// Qt ignores the variable when it is none), leaves the scale within
// kMinScale to kMaxScale; if not, `problem` says so in one line:
//   QT_SCALE_FACTOR "-1" is not a scale from 0.1 to 8
bool ScaleFactorUsable(QString& problem);

}  // namespace common
