// Whether the display the program will show its window on can be reached.
// Qt aborts the whole process when its platform plugin finds no display, so
// the program asks first and ends with a one-line message instead.
#pragma once

#include <QString>

namespace app {

// Without DISPLAY, or when the X server does not accept a connection, gives
// false with `problem` saying why. An explicitly chosen platform
// (QT_QPA_PLATFORM) or a Wayland session is left to Qt.
bool DisplayReachable(QString& problem);

}  // namespace app
