// Whether the display the program will show its window on can be reached,
// and on which window system. Qt aborts the whole process when its platform
// plugin finds no display, so the program asks first and ends with a
// one-line message instead; and it makes Qt use the window system it
// reached, so that the check and the window never part ways.
#pragma once

#include <QByteArray>
#include <QString>

namespace app {

// What ProbeWindowSystem found.
struct WindowSystemProbe {
  // The platform Qt is to use, "wayland" or "xcb"; empty to leave
  // QT_QPA_PLATFORM as it is (the user's choice, or nothing answered).
  QByteArray platform;
  bool reachable = false;
  QString problem;  // without a display, why, in one line
};

// Chooses the window system Qt will use: tries the displays the environment
// names, in the order libwayland and Qt look at them, and picks the first
// that answers:
// - QT_QPA_PLATFORM set: the user's choice, left to Qt untried.
// - WAYLAND_SOCKET set: a compositor that started the program handed it a
//   connection, which a try would use up; if it is an open socket, "wayland"
//   (Qt by itself would not look at it).
// - Otherwise WAYLAND_DISPLAY set: connects to the compositor and waits for
//   its answer (a relative name lies in XDG_RUNTIME_DIR); if it answers,
//   "wayland".
// - Otherwise, or when the compositor does not answer, DISPLAY: connects to
//   the X server; if it answers, "xcb", and the connection stays open until
//   EndDisplayCheck. Qt by itself would try Wayland first whenever
//   WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland is set, even where only the
//   X server answered.
// When neither answers, the probe is not reachable and its problem says why
// in one line, e.g.
//   no display (DISPLAY is not set)
//   cannot open display ":7"
//   cannot connect to Wayland display "wayland-1"; DISPLAY is not set
//   cannot connect to Wayland display "wayland-1"; cannot open display ":7"
//   WAYLAND_SOCKET "9" is not an open socket; DISPLAY is not set
// It only reads the environment, so it may run on a thread of its own while
// the program does other work: it waits on the display server, a few
// milliseconds over X. Call it before the application object exists.
WindowSystemProbe ProbeWindowSystem();

// Makes Qt use the window system `probe` found (QT_QPA_PLATFORM), so that
// the check and the window never part ways. Gives false, with `problem`
// from the probe, when nothing answered.
bool UseWindowSystem(const WindowSystemProbe& probe, QString& problem);

// Closes the connection through which ProbeWindowSystem reached the X server.
// It stays open until then because an X server started without -noreset
// (xvfb-run starts it so) resets when its last client leaves, and a client
// that connects during the reset is refused or cut off: Qt would abort. Call it once
// the application object exists and holds Qt's own connection; calling it
// again, or after a check that kept nothing, does nothing.
void EndDisplayCheck();

}  // namespace app
