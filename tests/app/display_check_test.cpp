// The display check split in two: the probe, which may run on a thread of
// its own while the fonts are set up, only reads the environment; using its
// answer is the one change to it. The probe tries what Qt will use: the
// platform of -platform or QT_QPA_PLATFORM, and the X display of -display.
#include "app/display_check.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "support/saved_environment.h"

extern char** environ;

namespace app {
namespace {

// Every variable of the environment, as NAME=VALUE.
QList<QByteArray> Environment() {
  QList<QByteArray> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.append(QByteArray(*entry));
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Unsets the display variables for one test and puts them back after it.
class DisplayVariables {
 public:
  DisplayVariables() {
    for (const char* name : kNames) qunsetenv(name);
  }

 private:
  static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY",
                                           "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                           "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE"};
  test_support::SavedEnvironment saved_{kNames};
};

TEST(DisplayCheck, TheProbeOnlyReadsTheEnvironment) {
  DisplayVariables variables;
  // An X display number no server has.
  qputenv("DISPLAY", ":65124");
  const QList<QByteArray> before = Environment();

  const WindowSystemProbe probe = ProbeWindowSystem();
  EXPECT_EQ(Environment(), before);
  EXPECT_FALSE(probe.reachable);
  EXPECT_EQ(probe.problem, QStringLiteral("cannot open display \":65124\""));

  QString problem;
  EXPECT_FALSE(UseWindowSystem(probe, problem));
  EXPECT_EQ(problem, probe.problem);
  EXPECT_EQ(Environment(), before);
}

TEST(DisplayCheck, AProbeThatFindsADisplayOnlyReadsTheEnvironmentToo) {
  DisplayVariables variables;
  // A socket handed over as a compositor would hand it: found without a try.
  int sockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  qputenv("WAYLAND_SOCKET", QByteArray::number(sockets[0]));
  const QList<QByteArray> before = Environment();

  const WindowSystemProbe probe = ProbeWindowSystem();
  EXPECT_EQ(Environment(), before);
  EXPECT_TRUE(probe.reachable);
  EXPECT_EQ(probe.platform, "wayland");
  ::close(sockets[0]);
  ::close(sockets[1]);
}

TEST(DisplayCheck, UsingAnAnswerSetsThePlatformOnly) {
  DisplayVariables variables;
  const QList<QByteArray> before = Environment();
  QString problem;
  EXPECT_TRUE(UseWindowSystem({"xcb:foo", true, {}}, problem));
  EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb:foo");
  QList<QByteArray> with_platform = before;
  with_platform.append("QT_QPA_PLATFORM=xcb:foo");
  std::sort(with_platform.begin(), with_platform.end());
  EXPECT_EQ(Environment(), with_platform);
  EXPECT_TRUE(problem.isEmpty());
}

TEST(DisplayCheck, KnowsTheInstalledPlatformPluginsByTheirNames) {
  const QStringList names = PlatformPluginNames({});
  for (const char* name : {"offscreen", "minimal", "xcb", "wayland"}) {
    EXPECT_TRUE(names.contains(QLatin1String(name)))
        << name << ": " << names.join(u' ').toStdString();
  }
  // Names, not file names (libqwayland-generic.so is "wayland").
  EXPECT_FALSE(names.contains(QStringLiteral("wayland-generic")));
  QTemporaryDir empty;
  EXPECT_EQ(PlatformPluginNames(empty.path()), names);
}

// What Qt would take, -platform before QT_QPA_PLATFORM, is what the probe
// tries: an unknown plugin, a display that does not answer, a list.
TEST(DisplayCheck, TriesWhatQtWillUse) {
  QTemporaryDir runtime;  // no compositor's socket in it
  const struct {
    const char* name;
    const char* variable;               // QT_QPA_PLATFORM, or null
    std::optional<QByteArray> option;   // -platform
    std::optional<QByteArray> display;  // -display
    const char* want_platform;          // null: not reachable
    const char* want_problem;           // the start of the problem
  } cases[] = {
      {"the variable's plugin", "offscreen", {}, {}, "offscreen", ""},
      {"the option before the variable", "nonsense", "offscreen", {}, "offscreen", ""},
      {"an unknown plugin, by the option",
       "offscreen",
       "nonsense",
       {},
       nullptr,
       "no Qt platform plugin \"nonsense\" (there are: "},
      {"an unknown plugin, by the variable",
       "nonsense",
       {},
       {},
       nullptr,
       "no Qt platform plugin \"nonsense\" (there are: "},
      {"an unknown plugin skipped in a list, a name in any case, arguments kept",
       nullptr,
       "nonsense;OffScreen:foo=1",
       {},
       "OffScreen:foo=1",
       ""},
      {"no plugin at all", nullptr, "", {}, nullptr, "no Qt platform plugin \"\""},
      {"xcb by the variable tries DISPLAY",
       "xcb",
       {},
       {},
       nullptr,
       "cannot open display \":65124\""},
      {"-display before DISPLAY", nullptr, {}, ":65125", nullptr, "cannot open display \":65125\""},
      {"-display with xcb chosen", nullptr, "xcb", ":65125", nullptr,
       "cannot open display \":65125\""},
      {"Wayland chosen: wayland-0 by default, then X",
       "wayland;xcb",
       {},
       {},
       nullptr,
       "cannot connect to Wayland display \"wayland-0\"; cannot open display \":65124\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayVariables variables;
    qputenv("DISPLAY", ":65124");  // an X display number no server has
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (c.variable != nullptr) qputenv("QT_QPA_PLATFORM", c.variable);
    common::QtDisplayOptions options;
    options.platform = c.option;
    options.display = c.display;
    const WindowSystemProbe probe = ProbeWindowSystem(options, PlatformPluginsFor(options));
    EXPECT_EQ(probe.reachable, c.want_platform != nullptr);
    EXPECT_EQ(probe.platform, QByteArray(c.want_platform));
    const QString want = QString::fromUtf8(c.want_problem);
    EXPECT_EQ(probe.problem.left(want.size()), want);
    EXPECT_EQ(probe.problem.isEmpty(), want.isEmpty()) << probe.problem.toStdString();
  }
}

TEST(DisplayCheck, ADisplayOptionNeedsNoDisplayVariable) {
  DisplayVariables variables;
  common::QtDisplayOptions options;
  options.display = ":65125";
  EXPECT_EQ(ProbeWindowSystem(options).problem, QStringLiteral("cannot open display \":65125\""));
  EXPECT_EQ(ProbeWindowSystem({}).problem, QStringLiteral("no display (DISPLAY is not set)"));
}

}  // namespace
}  // namespace app
