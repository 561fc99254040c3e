// Qt's own texts in the window's language. The window's captions, menus and
// boxes are the program's own, in Russian; what Qt draws itself (the file
// dialog's labels and buttons, the standard buttons of a box, the context
// menus of the fields and the log) comes from Qt's Russian translation,
// qtbase_ru.qm of Debian's qt6-translations-l10n, whatever the locale. Only
// the window loads it: the command line's help and messages stay English,
// like the README and the manual page.
//
// The designed captions never change with it: the failure boxes' "OK" is
// Qt's default and "OK" in the translation too.
#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

namespace app {

// Loads qtbase_ru.qm from `folder` and installs it in the application object
// (which must exist) for as long as the result lives: what Qt writes itself
// is Russian from then on, so install it before the window is made. Null
// when the file is missing or unreadable: Qt's texts stay English, and
// nothing else changes. Loading it takes about 0.1 ms (the file is mapped,
// not read).
std::unique_ptr<QTranslator> InstallQtTranslation(const QString& folder);

// The same from Qt's translations folder, where Debian installs the file
// (/usr/share/qt6/translations).
std::unique_ptr<QTranslator> InstallQtTranslation();

}  // namespace app
