// A window caption that stays empty when the window's title is empty.
//
// Qt never lets a window system show an empty title: for a window titled ""
// it sends the application's name instead (QPlatformWindow's title
// formatting), and the application's name cannot be empty either (set to
// "", it falls back to the executable's file name). A failure box is
// captioned with the application title, which is "" for an executable such
// as ".hidden", and its caption must then be empty, not ".hidden".
//
// On X11 (Qt's xcb platform) the title properties that window managers read,
// _NET_WM_NAME and WM_NAME, are set to empty once the window's native window
// exists, when it is shown, and again after every title Qt sets on it.
//
// On Wayland the executable's name still shows: Qt's wayland platform sends
// the same fallback name to the compositor (xdg_toplevel.set_title) and
// offers no public way to send an empty title instead. Other platforms
// (offscreen, minimal) show no caption at all.
#pragma once

class QWidget;

namespace app {

// Keeps `window`'s caption empty on the window system whenever its
// windowTitle() is empty; a title that is not empty is shown as Qt shows it.
// Call once, before the window is shown; the watch ends with the window.
void KeepEmptyCaptionEmpty(QWidget& window);

}  // namespace app
