#include "app/display_check.h"

#include <sys/stat.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace app {

namespace {

// What a display server did with a connection.
enum class Answer { kAnswered, kRefused, kSilent };

QString SilentNote() {
  return QStringLiteral(" (no answer within %1 s)").arg(kDisplayAnswerTime.count());
}

// One try of `connect` on a thread of its own, which the caller waits for
// at most kDisplayAnswerTime: libwayland and libxcb wait for the server's
// answer as long as it takes. A try that is given up keeps its thread,
// blocked on the server, and closes what it gets should the answer come.
template <typename Connection>
struct Attempt {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool given_up = false;
  Connection* connection = nullptr;
};

// The connection `connect(name)` made to a server that answered, or null;
// `answer` tells which. `close` ends a connection.
template <typename Connection>
Connection* ConnectWithin(Connection* (*connect)(const QByteArray&), void (*close)(Connection*),
                          const QByteArray& name, Answer& answer) {
  const auto attempt = std::make_shared<Attempt<Connection>>();
  try {
    std::thread([attempt, connect, close, name] {
      Connection* connection = connect(name);
      const std::lock_guard lock(attempt->mutex);
      if (attempt->given_up) {
        if (connection != nullptr) close(connection);
        return;
      }
      attempt->connection = connection;
      attempt->done = true;
      attempt->finished.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    // No thread: the try waits as long as the server takes.
    Connection* connection = connect(name);
    answer = connection != nullptr ? Answer::kAnswered : Answer::kRefused;
    return connection;
  }
  std::unique_lock lock(attempt->mutex);
  if (!attempt->finished.wait_for(lock, kDisplayAnswerTime, [&] { return attempt->done; })) {
    attempt->given_up = true;
    answer = Answer::kSilent;
    return nullptr;
  }
  answer = attempt->connection != nullptr ? Answer::kAnswered : Answer::kRefused;
  return attempt->connection;
}

// A connection to the compositor at `name` that answered a round trip, as
// Qt's Wayland platform needs it to; null when there is none.
wl_display* ConnectWayland(const QByteArray& name) {
  wl_display* display = wl_display_connect(name.constData());
  if (display != nullptr && wl_display_roundtrip(display) < 0) {
    wl_display_disconnect(display);
    return nullptr;
  }
  return display;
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
  } else {
    Answer answer = Answer::kRefused;
    wl_display* display = ConnectWithin(ConnectWayland, wl_display_disconnect, name, answer);
    if (display != nullptr) {
      wl_display_disconnect(display);
      return true;
    }
    if (answer == Answer::kSilent) reason = SilentNote();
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

// Whether the compositor libwayland would take answers: the socket handed
// over, else WAYLAND_DISPLAY, else "wayland-0".
bool ReachCompositor(QString& problem) {
  const QByteArray handed_socket = qgetenv("WAYLAND_SOCKET");
  if (!handed_socket.isEmpty()) return HandedSocketOpen(handed_socket, problem);
  const QByteArray name = qgetenv("WAYLAND_DISPLAY");
  return ReachWayland(name.isEmpty() ? QByteArrayLiteral("wayland-0") : name, problem);
}

// The connection through which the X server answered, kept until
// EndDisplayCheck: an X server started without -noreset, as xvfb-run starts
// it, resets when its last client leaves, and refuses or cuts off the
// connection Qt makes during the reset.
xcb_connection_t* x11_probe = nullptr;

void CloseX11Probe() {
  if (x11_probe == nullptr) return;
  xcb_disconnect(x11_probe);
  x11_probe = nullptr;
}

xcb_connection_t* ConnectX11(const QByteArray& display) {
  xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return nullptr;
  }
  return connection;
}

bool ReachX11(const QByteArray& display, QString& problem) {
  if (display.isEmpty()) {
    problem = QStringLiteral("DISPLAY is not set");
    return false;
  }
  CloseX11Probe();
  Answer answer = Answer::kRefused;
  x11_probe = ConnectWithin(ConnectX11, xcb_disconnect, display, answer);
  if (x11_probe != nullptr) return true;
  problem = QStringLiteral("cannot open display \"%1\"%2")
                .arg(QString::fromLocal8Bit(display),
                     answer == Answer::kSilent ? SilentNote() : QString());
  return false;
}

// Whether the entry `name` of a platform list works, as Qt would try it;
// if not, `problem` says why.
bool PlatformWorks(const QByteArray& name, const common::QtDisplayOptions& options,
                   const QStringList& plugins, QString& problem) {
  // Without a single plugin found, Qt's own loader decides.
  if (!plugins.isEmpty() && !plugins.contains(QString::fromLatin1(name))) {
    problem = QStringLiteral("no Qt platform plugin \"%1\" (there are: %2)")
                  .arg(QString::fromLocal8Bit(name), plugins.join(QStringLiteral(", ")));
    return false;
  }
  // Qt's own test for its Wayland plugins.
  if (name.startsWith("wayland")) return ReachCompositor(problem);
  if (name == "xcb") {
    const bool given = options.display && !options.display->isEmpty();
    return ReachX11(given ? *options.display : qgetenv("DISPLAY"), problem);
  }
  return true;  // offscreen, minimal, ...: no display to reach
}

// The plugins whose metadata PlatformPluginNames read, kept until
// EndDisplayCheck: Qt's loader finds them in the same store of libraries
// and does not read their files again.
std::vector<std::unique_ptr<QPluginLoader>> read_plugins;

}  // namespace

QStringList PlatformPluginNames(const QString& plugin_path) {
  QStringList folders;
  if (!plugin_path.isEmpty()) folders << plugin_path;
  for (const QString& path : QCoreApplication::libraryPaths()) {
    folders << path + QStringLiteral("/platforms");
  }
  QStringList names;
  for (const QString& folder : folders) {
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
      if (!QLibrary::isLibrary(file.fileName())) continue;
      read_plugins.push_back(std::make_unique<QPluginLoader>(file.filePath()));
      const QJsonObject metadata = read_plugins.back()->metaData();
      if (!metadata.value(QLatin1String("IID"))
               .toString()
               .startsWith(
                   QLatin1String("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface"))) {
        continue;
      }
      const QJsonArray keys = metadata.value(QLatin1String("MetaData"))
                                  .toObject()
                                  .value(QLatin1String("Keys"))
                                  .toArray();
      for (const QJsonValue key : keys) names << key.toString().toLower();
    }
  }
  names.removeDuplicates();
  names.sort();
  return names;
}

QStringList PlatformPluginsFor(const common::QtDisplayOptions& options) {
  // The platforms the check chooses itself have their plugins: xcb is Qt's
  // own, and the program's package depends on Qt's Wayland plugins.
  if (!options.platform && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return {};
  return PlatformPluginNames(
      options.plugin_path.value_or(qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")));
}

WindowSystemProbe ProbeWindowSystem(const common::QtDisplayOptions& options,
                                    const QStringList& plugins) {
  QByteArray platforms;
  if (options.platform) {
    platforms = *options.platform;
  } else if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    platforms = qgetenv("QT_QPA_PLATFORM");
  } else {
    // libwayland takes a handed socket before any display name.
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET") ||
                         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    platforms = wayland ? "wayland;xcb" : "xcb";
  }

  WindowSystemProbe probe;
  QStringList problems;
  for (const QByteArray& entry : platforms.split(';')) {
    // As Qt reads an entry: the plugin's name, in any case, then arguments.
    const QByteArray name = entry.split(':').first().toLower();
    if (name.isEmpty()) continue;
    QString problem;
    if (PlatformWorks(name, options, plugins, problem)) {
      probe.platform = entry;
      probe.reachable = true;
      return probe;
    }
    problems << problem;
  }
  if (problems.isEmpty()) {
    probe.problem =
        QStringLiteral("no Qt platform plugin \"%1\"").arg(QString::fromLocal8Bit(platforms));
  } else if (problems == QStringList{QStringLiteral("DISPLAY is not set")}) {
    probe.problem = QStringLiteral("no display (DISPLAY is not set)");
  } else {
    probe.problem = problems.join(QStringLiteral("; "));
  }
  return probe;
}

bool UseWindowSystem(const WindowSystemProbe& probe, QString& problem) {
  if (!probe.reachable) {
    problem = probe.problem;
    return false;
  }
  qputenv("QT_QPA_PLATFORM", probe.platform);
  return true;
}

void EndDisplayCheck() {
  read_plugins.clear();
  CloseX11Probe();
}

}  // namespace app
