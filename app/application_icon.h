// The application icon: a small power-angle curve with its reference level.
// The program carries it as a 32x32, 16-colour XPM compiled in, which Qt
// reads without looking through its image format plugins (a PNG would cost
// a plugin scan at every start); the desktop entry uses the scalable
// version, icons/power-angle.svg.
#pragma once

#include <QIcon>

namespace app {

QIcon ApplicationIcon();

}  // namespace app
