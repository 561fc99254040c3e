// How assistive technology sees the main window: as a window (role
// QAccessible::Window, which Qt's AT-SPI bridge gives a top-level as "frame")
// named by its title. Qt makes a plain top-level QWidget a client area,
// which AT-SPI shows as a "filler", and a screen reader does not take a
// filler for an application window.
#pragma once

class QWidget;

namespace app {

// Gives `window` (a top-level widget) that role, installing the interface
// factory the first time. Must run before the first
// QAccessible::queryAccessibleInterface of the window (TForm1's constructor
// calls it).
void InstallWindowAccessibility(QWidget& window);

}  // namespace app
