// Qt's window options read as Qt reads them, the platform options taken out
// for Qt, and QT_SCALE_FACTOR read as Qt reads it.
#include "common/qt_window_options.h"

#include <gtest/gtest.h>

#include <QByteArrayList>
#include <optional>
#include <vector>

#include "common/screen_scale.h"

namespace common {
namespace {

// `arguments` as main() gets them, the program first.
struct Arguments {
  // The pointers lead into the byte arrays held in `texts`, so that list must not change once they
  // are taken. The non-const data() gives each text a buffer of its own that may be written to, as
  // main()'s arguments may.
  explicit Arguments(QByteArrayList list) : texts(std::move(list)) {
    for (QByteArray& text : texts) pointers.push_back(text.data());
    // main() gets a null pointer after its last argument; argc() leaves it out of the count.
    pointers.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(texts.size()); }
  QByteArrayList texts;
  std::vector<char*> pointers;
};

// An empty optional means the option was not given, or came last with no value after it. One dash
// or two make no difference, and the last of several repeated options wins. In the "-reverse" row
// the option takes no value, so the "-display" after it still counts.
TEST(QtWindowOptions, AreReadAsQtReadsThem) {
  const struct {
    QByteArrayList arguments;  // after the program
    std::optional<QByteArray> platform;
    std::optional<QByteArray> display;
    std::optional<QString> plugin_path;
  } cases[] = {
      {{}, {}, {}, {}},
      {{"-platform", "xcb"}, "xcb", {}, {}},
      {{"--platform", "xcb:foo", "--display", ":2"}, "xcb:foo", ":2", {}},
      {{"-display", ":1", "-display", ":3", "-platform", "a", "-platform", "b"}, "b", ":3", {}},
      // Qt takes no "=": neither does the check.
      {{"-platform=xcb", "--display=:1"}, {}, {}, {}},
      {{"-platform"}, {}, {}, {}},
      {{"-platformpluginpath", "/p", "-reverse", "-display", ":4"}, {}, ":4", "/p"},
      // Another option's value is no option.
      {{"-title", "-display", "-style", "-platform"}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    Arguments arguments(QByteArrayList{"power-angle"} + c.arguments);
    const QtDisplayOptions options =
        ReadQtDisplayOptions(arguments.argc(), arguments.pointers.data());
    EXPECT_EQ(options.platform, c.platform);
    EXPECT_EQ(options.display, c.display);
    EXPECT_EQ(options.plugin_path, c.plugin_path);
  }
}

// An option goes together with its value: of the eight arguments in the second row four are left.
// In the third row the first "-platform" is the title's text and stays, while the second goes with
// its "x". A "-platform" without a value stays too.
TEST(QtWindowOptions, ThePlatformIsTakenOutForQt) {
  const struct {
    QByteArrayList arguments;
    QByteArrayList kept;
  } cases[] = {
      {{"power-angle"}, {"power-angle"}},
      {{"power-angle", "-style", "fusion", "-platform", "xcb", "--platform", "w", "-reverse"},
       {"power-angle", "-style", "fusion", "-reverse"}},
      {{"power-angle", "-title", "-platform", "-platform", "x", "-display", ":1"},
       {"power-angle", "-title", "-platform", "-display", ":1"}},
      {{"power-angle", "-platform"}, {"power-angle", "-platform"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    Arguments arguments(c.arguments);
    int argc = arguments.argc();
    // The pointers are moved up in place and argc is lowered to match, so it has to be a variable
    // here and not the result of argc().
    DropPlatformOptions(argc, arguments.pointers.data());
    QByteArrayList kept;
    for (int i = 0; i < argc; ++i) kept << arguments.pointers[static_cast<std::size_t>(i)];
    EXPECT_EQ(kept, c.kept);
    // The closing null must move up with the arguments, to the place the new argc points at.
    EXPECT_EQ(arguments.pointers[static_cast<std::size_t>(argc)], nullptr);
  }
}

// Both ends of the range, 0.1 and 8, are usable, and blanks around the number do no harm. The rows
// 0.09 and 8.001 lie just outside.
TEST(ScreenScale, QtScaleFactorMustBeAScaleTheProgramDrawsAt) {
  const struct {
    std::optional<QByteArray> value;
    bool usable;
  } cases[] = {
      {{}, true},
      {"1", true},
      {"0.1", true},
      {"8", true},
      {" 2.5 ", true},
      {"-1", false},
      {"0", false},
      {"0.09", false},
      {"8.001", false},
      {"nan", false},
      {"inf", false},
      {"1e308", false},
      // Qt ignores what is no number in C notation, and so may the check.
      {"abc", true},
      {"", true},
      {"1,5", true},
  };
  // An unset variable and an empty one both read as empty from qgetenv, so the optional keeps them
  // apart for putting back at the end. The checks in between are EXPECT, not ASSERT, since an
  // early return would leave the changed value to later tests.
  const std::optional<QByteArray> saved = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                              ? std::optional(qgetenv("QT_SCALE_FACTOR"))
                                              : std::nullopt;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or("(unset)").toStdString());
    if (c.value) {
      qputenv("QT_SCALE_FACTOR", *c.value);
    } else {
      qunsetenv("QT_SCALE_FACTOR");
    }
    QString problem;
    EXPECT_EQ(ScaleFactorUsable(problem), c.usable);
    // The problem is filled in exactly when the factor is refused, so a caller can show it without
    // a further check.
    EXPECT_EQ(problem.isEmpty(), c.usable) << problem.toStdString();
  }
  qputenv("QT_SCALE_FACTOR", "-1");
  QString problem;
  ScaleFactorUsable(problem);
  EXPECT_EQ(problem, QStringLiteral("QT_SCALE_FACTOR \"-1\" is not a scale from 0.1 to 8"));
  if (saved) {
    qputenv("QT_SCALE_FACTOR", *saved);
  } else {
    qunsetenv("QT_SCALE_FACTOR");
  }
}

}  // namespace
}  // namespace common
