/*
 * Recognises Qt's window options in an argument list by looking them up in one table. Two scans
 * share that lookup: one copies out the values the display check needs, the other removes the
 * platform option in place. Both must step over values in the same way, or they would disagree on
 * which arguments are options.
 */
#include "common/qt_window_options.h"

#include <cstring>

namespace common {

namespace {

constexpr QtWindowOption kQtWindowOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowicon", true},
    {"icon", true},
    {"qwindowtitle", true},
    {"title", true},
    {"session", true},
    {"display", true},
    {"name", true},
    {"visual", true},
    {"style", true},
    {"stylesheet", true},
    {"reverse", false},
    {"widgetcount", false},
    {"sync", false},
    {"nograb", false},
    {"dograb", false},
};

// The option `argument` names, as Qt reads it ("--display" as "-display"),
// without its dash; null when it is none of QtWindowOptions().
const QtWindowOption* OptionOf(const char* argument) {
  if (argument[0] != '-') return nullptr;
  // For a lone "-" the name is empty and matches no entry.
  const char* name = argument + (argument[1] == '-' ? 2 : 1);
  for (const QtWindowOption& option : kQtWindowOptions) {
    if (std::strcmp(name, option.name) == 0) return &option;
  }
  return nullptr;
}

bool Is(const QtWindowOption* option, const char* name) {
  return option != nullptr && std::strcmp(option->name, name) == 0;
}

}  // namespace

std::span<const QtWindowOption> QtWindowOptions() { return kQtWindowOptions; }

QtDisplayOptions ReadQtDisplayOptions(int argc, const char* const* argv) {
  QtDisplayOptions options;
  for (int i = 1; i < argc; ++i) {
    const QtWindowOption* option = OptionOf(argv[i]);
    // An option that stands last without its value is ignored here.
    if (option == nullptr || !option->takes_value || i + 1 >= argc) continue;
    // Advancing `i` consumes the value, whatever it looks like: in "-title -display :1" the title
    // is "-display", and the display stays unset.
    const QByteArray value(argv[++i]);
    if (Is(option, "platform")) {
      options.platform = value;
    } else if (Is(option, "platformpluginpath")) {
      options.plugin_path = QString::fromLocal8Bit(value);
    } else if (Is(option, "display")) {
      options.display = value;
    }
  }
  return options;
}

void DropPlatformOptions(int& argc, char** argv) {
  // The program name is kept without being looked up; an empty list keeps nothing.
  int kept = argc > 0 ? 1 : 0;
  for (int i = kept; i < argc; ++i) {
    const QtWindowOption* option = OptionOf(argv[i]);
    // A "-platform" in last place has no value to drop and is kept.
    if (Is(option, "platform") && i + 1 < argc) {
      ++i;
      continue;
    }
    // `kept` never passes `i`, so no argument is overwritten before it is read. {"power-angle",
    // "-platform", "xcb", "--batch"} becomes {"power-angle", "--batch"} with argc 2.
    argv[kept++] = argv[i];
    // A value is no option, even where it looks like one.
    if (option != nullptr && option->takes_value && i + 1 < argc) argv[kept++] = argv[++i];
  }
  // Restores the null that ends argv; when nothing was dropped, it is already in place.
  if (kept < argc) argv[kept] = nullptr;
  argc = kept;
}

}  // namespace common
