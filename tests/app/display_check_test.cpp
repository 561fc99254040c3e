// The display check split in two: the probe, which may run on a thread of
// its own while the fonts are set up, only reads the environment; using its
// answer is the one change to it.
#include "app/display_check.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <optional>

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

// Sets the display variables for one test and puts them back after it.
class DisplayVariables {
 public:
  DisplayVariables() {
    for (const char* name : kNames) {
      saved_.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
      qunsetenv(name);
    }
  }
  ~DisplayVariables() {
    for (qsizetype i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        qputenv(kNames[i], *saved_[i]);
      } else {
        qunsetenv(kNames[i]);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                           "WAYLAND_SOCKET"};
  QList<std::optional<QByteArray>> saved_;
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

  // The user's choice: left as it is.
  EXPECT_TRUE(UseWindowSystem({{}, true, {}}, problem));
  EXPECT_EQ(Environment(), before);

  EXPECT_TRUE(UseWindowSystem({"xcb", true, {}}, problem));
  EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb");
  QList<QByteArray> with_platform = before;
  with_platform.append("QT_QPA_PLATFORM=xcb");
  std::sort(with_platform.begin(), with_platform.end());
  EXPECT_EQ(Environment(), with_platform);
  EXPECT_TRUE(problem.isEmpty());
}

TEST(DisplayCheck, TheUsersPlatformIsNotTried) {
  DisplayVariables variables;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("DISPLAY", ":65124");  // would not answer
  const WindowSystemProbe probe = ProbeWindowSystem();
  EXPECT_TRUE(probe.reachable);
  EXPECT_TRUE(probe.platform.isEmpty());
}

}  // namespace
}  // namespace app
