#include "app/display_check.h"

#include <xcb/xcb.h>

namespace app {

bool DisplayReachable(QString& problem) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    return true;
  }
  const QString display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty()) {
    problem = QStringLiteral("no display (DISPLAY is not set)");
    return false;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reachable = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (!reachable) problem = QStringLiteral("cannot open display \"%1\"").arg(display);
  return reachable;
}

}  // namespace app
