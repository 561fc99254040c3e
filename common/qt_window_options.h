// Qt's own command-line options for the window, which the application
// object takes out of the arguments, and the few of them the display check
// must read before Qt does: the platform, where its plugins are, and the X
// display.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <span>

namespace common {

struct QtWindowOption {
  const char* name;  // without its dash: "platform"
  bool takes_value;
};

// The options of Qt 6.4's QGuiApplication, QApplication and X11 platform
// plugin. Qt lists them nowhere a program can read, so this list is kept by
// hand and may drift: an option a later Qt adds is refused as unknown until
// it is added here, and one it drops is still let through, for Qt to ignore.
std::span<const QtWindowOption> QtWindowOptions();

// What the arguments tell Qt about the window system, read as Qt reads
// them: each option and its value as two arguments, with one dash or two
// ("-platform xcb", "--display :1"; Qt takes no "-platform=xcb"); the last
// one given counts. The values of the other options of QtWindowOptions()
// are skipped, as the command line's parser skips them.
//   {"power-angle", "-display", ":1", "-platform", "xcb:foo"}
//     -> platform "xcb:foo", display ":1"
struct QtDisplayOptions {
  std::optional<QByteArray> platform;  // -platform: Qt takes it before QT_QPA_PLATFORM
  std::optional<QString> plugin_path;  // -platformpluginpath
  std::optional<QByteArray> display;   // -display: the X server, before DISPLAY
};
QtDisplayOptions ReadQtDisplayOptions(int argc, const char* const* argv);

// Takes every -platform option and its value out of `argv`, so that Qt
// takes the platform from QT_QPA_PLATFORM, which the display check sets.
void DropPlatformOptions(int& argc, char** argv);

}  // namespace common
