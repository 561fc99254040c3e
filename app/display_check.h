// Whether the display the program will show its window on can be reached,
// and on which window system. Qt aborts the whole process when its platform
// plugin is unknown or finds no display, and waits for ever on a display
// server that never answers, so the program asks first and ends with a
// one-line message instead; and it makes Qt use the platform it reached, so
// that the check and the window never part ways.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>

#include "common/qt_window_options.h"

namespace app {

// How long the check waits for a display server that accepted its
// connection to answer it.
inline constexpr std::chrono::seconds kDisplayAnswerTime{5};

// What ProbeWindowSystem found.
struct WindowSystemProbe {
  // The platform Qt is to use, as QT_QPA_PLATFORM names one ("xcb",
  // "wayland", "offscreen", "xcb:arguments"); empty when nothing answered.
  QByteArray platform;
  bool reachable = false;
  QString problem;  // without a display, why, in one line
};

// The names of the platform plugins Qt can load (their "Keys"), read from
// the plugins' metadata, as Qt's own loader reads it, without loading any:
// in `plugin_path` when given, and in the "platforms" folder of each of
// Qt's library paths (QT_PLUGIN_PATH, the installed plugins). Qt has no
// public list of them, and a list kept here would drift from the plugins
// installed; the metadata is what Qt matches a platform's name against.
// It makes Qt objects, and the first thread that makes one is Qt's main
// thread: call it on the thread that makes the application object.
QStringList PlatformPluginNames(const QString& plugin_path);

// For ProbeWindowSystem: PlatformPluginNames where -platform (`options`)
// or QT_QPA_PLATFORM gives a platform (in -platformpluginpath, else
// QT_QPA_PLATFORM_PLUGIN_PATH, and Qt's folders); otherwise none, since the
// platforms the check chooses itself are there: Qt's own xcb, and the
// Wayland plugins the program's package depends on.
QStringList PlatformPluginsFor(const common::QtDisplayOptions& options);

// Chooses the platform Qt will use, from what Qt itself reads: -platform
// (`options`), else QT_QPA_PLATFORM, else the window systems the
// environment names. Each is a list "a;b" that Qt tries in order, each
// entry a plugin's name with arguments after ":" ("xcb:foo"). The first
// entry that will work is taken:
// - a name none of `plugins` has is skipped, as Qt skips it (with no
//   `plugins`, every name is taken to have one);
// - "wayland..." when a compositor answers: the one WAYLAND_SOCKET hands
//   over (it is only looked at, since a try would use it up), else the one
//   WAYLAND_DISPLAY names ("wayland-0" by default; a relative name lies in
//   XDG_RUNTIME_DIR);
// - "xcb" when the X server of -display (`options`), else of DISPLAY,
//   answers; the connection stays open until EndDisplayCheck;
// - any other plugin (offscreen, minimal, ...) as it is.
// Without a platform given, the list is "wayland;xcb" when WAYLAND_SOCKET
// or WAYLAND_DISPLAY is set, else "xcb". (Qt by itself would try Wayland
// first whenever WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland is set, even
// where only the X server answers.) A server that takes the connection and
// does not answer within kDisplayAnswerTime counts as not answering.
// When no entry works, the probe is not reachable and its problem says why
// in one line, the entries' reasons joined by "; ", e.g.
//   no display (DISPLAY is not set)
//   cannot open display ":7"
//   cannot open display ":7" (no answer within 5 s)
//   cannot connect to Wayland display "wayland-1"; DISPLAY is not set
//   cannot connect to Wayland display "wayland-1"; cannot open display ":7"
//   WAYLAND_SOCKET "9" is not an open socket; DISPLAY is not set
//   no Qt platform plugin "nonsense" (there are: eglfs, ..., xcb)
// It only reads the environment, so it may run on a thread of its own while
// the program does other work: it waits on the display server, a few
// milliseconds over X. Call it before the application object exists.
WindowSystemProbe ProbeWindowSystem(const common::QtDisplayOptions& options = {},
                                    const QStringList& plugins = {});

// Makes Qt use the platform `probe` found (QT_QPA_PLATFORM; the caller
// takes -platform out of the arguments, DropPlatformOptions), so that the
// check and the window never part ways. Gives false, with `problem` from the
// probe, when nothing answered.
bool UseWindowSystem(const WindowSystemProbe& probe, QString& problem);

// Closes the connection through which ProbeWindowSystem reached the X
// server, and lets go of the plugins whose metadata it read. The connection
// stays open until then because an X server started without -noreset
// (xvfb-run starts it so) resets when its last client leaves, and a client
// that connects during the reset is refused or cut off: Qt would abort. The
// plugins are kept so that Qt's loader finds them read and does not read
// their files again. Call it once the application object exists and holds
// Qt's own connection; calling it again, or after a check that kept
// nothing, does nothing.
void EndDisplayCheck();

}  // namespace app
