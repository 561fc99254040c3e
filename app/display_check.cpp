#include "app/display_check.h"

#include <sys/stat.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace app {

namespace {

// Whether the compositor at `name` accepts a connection and answers a
// round trip, as Qt's Wayland platform needs it to.
bool WaylandAnswers(const QByteArray& name) {
  wl_display* display = wl_display_connect(name.constData());
  if (display == nullptr) return false;
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_display_disconnect(display);
  return answered;
}

// Whether the Wayland display `name` answers; if not, `problem` says so.
// libwayland looks for a relative name in XDG_RUNTIME_DIR and, without an
// absolute one there, fails with a message of its own on stderr; the program
// says it in its one line instead.
bool ReachWayland(const QByteArray& name, QString& problem) {
  const QByteArray runtime_dir = qgetenv("XDG_RUNTIME_DIR");
  QString reason;
  if (!name.startsWith('/') && !runtime_dir.startsWith('/')) {
    reason = runtime_dir.isEmpty() ? QStringLiteral(" (XDG_RUNTIME_DIR is not set)")
                                   : QStringLiteral(" (XDG_RUNTIME_DIR is not an absolute path)");
  } else if (WaylandAnswers(name)) {
    return true;
  }
  problem = QStringLiteral("cannot connect to Wayland display \"%1\"%2")
                .arg(QString::fromLocal8Bit(name), reason);
  return false;
}

// Whether WAYLAND_SOCKET, set to `fd`, names an open socket. It is a
// connection the compositor made for this one client: trying it would use it
// up, so it is only looked at.
bool HandedSocketOpen(const QByteArray& fd, QString& problem) {
  bool number = false;
  const int descriptor = fd.toInt(&number);
  struct stat status {};
  if (number && descriptor >= 0 && ::fstat(descriptor, &status) == 0 && S_ISSOCK(status.st_mode)) {
    return true;
  }
  problem =
      QStringLiteral("WAYLAND_SOCKET \"%1\" is not an open socket").arg(QString::fromLocal8Bit(fd));
  return false;
}

// The connection through which the X server answered, kept until
// EndDisplayCheck: an X server started without -noreset, as xvfb-run starts
// it, resets when its last client leaves, and refuses or cuts off the
// connection Qt makes during the reset.
xcb_connection_t* x11_probe = nullptr;

bool ReachX11(const QString& display, QString& problem) {
  if (display.isEmpty()) {
    problem = QStringLiteral("DISPLAY is not set");
    return false;
  }
  EndDisplayCheck();
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reachable = xcb_connection_has_error(connection) == 0;
  if (reachable) {
    x11_probe = connection;
  } else {
    xcb_disconnect(connection);
    problem = QStringLiteral("cannot open display \"%1\"").arg(display);
  }
  return reachable;
}

}  // namespace

WindowSystemProbe ProbeWindowSystem() {
  WindowSystemProbe probe;
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {  // the user's choice
    probe.reachable = true;
    return probe;
  }
  // libwayland takes a handed socket before any display name.
  const QByteArray handed_socket = qgetenv("WAYLAND_SOCKET");
  const QByteArray wayland_display = qgetenv("WAYLAND_DISPLAY");
  QString wayland_problem;
  const bool wayland =
      !handed_socket.isEmpty()
          ? HandedSocketOpen(handed_socket, wayland_problem)
          : !wayland_display.isEmpty() && ReachWayland(wayland_display, wayland_problem);
  if (wayland) {
    probe.platform = "wayland";
    probe.reachable = true;
    return probe;
  }
  const QString display = qEnvironmentVariable("DISPLAY");
  QString x11_problem;
  if (ReachX11(display, x11_problem)) {
    probe.platform = "xcb";
    probe.reachable = true;
    return probe;
  }
  if (!wayland_problem.isEmpty()) {
    probe.problem = wayland_problem + QStringLiteral("; ") + x11_problem;
  } else if (display.isEmpty()) {
    probe.problem = QStringLiteral("no display (DISPLAY is not set)");
  } else {
    probe.problem = x11_problem;
  }
  return probe;
}

bool UseWindowSystem(const WindowSystemProbe& probe, QString& problem) {
  if (!probe.reachable) {
    problem = probe.problem;
    return false;
  }
  if (!probe.platform.isEmpty()) qputenv("QT_QPA_PLATFORM", probe.platform);
  return true;
}

void EndDisplayCheck() {
  if (x11_probe == nullptr) return;
  xcb_disconnect(x11_probe);
  x11_probe = nullptr;
}

}  // namespace app
