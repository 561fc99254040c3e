#include "app/empty_caption.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

xcb_atom_t ReplyAtom(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  xcb_atom_t atom = XCB_ATOM_NONE;
  if (reply != nullptr) atom = reply->atom;
  std::free(reply);
  return atom;
}

xcb_intern_atom_cookie_t RequestAtom(xcb_connection_t* connection, const char* name) {
  return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

// Empties the title properties of `window`'s X11 window. Does nothing on
// other platforms or before the native window exists.
void ClearX11Caption(const QWidget& window) {
  // The offscreen platform answers to the X11 interface too, without a
  // connection of its own.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const WId id = window.internalWinId();
  if (x11 == nullptr || x11->connection() == nullptr || id == 0) return;
  xcb_connection_t* connection = x11->connection();
  const auto xwindow = static_cast<xcb_window_t>(id);
  const xcb_intern_atom_cookie_t net_wm_name = RequestAtom(connection, "_NET_WM_NAME");
  const xcb_intern_atom_cookie_t utf8_string = RequestAtom(connection, "UTF8_STRING");
  const xcb_atom_t name_atom = ReplyAtom(connection, net_wm_name);
  const xcb_atom_t utf8_atom = ReplyAtom(connection, utf8_string);
  if (name_atom != XCB_ATOM_NONE && utf8_atom != XCB_ATOM_NONE) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xwindow, name_atom, utf8_atom, 8, 0,
                        nullptr);
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xwindow, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                      8, 0, nullptr);
  xcb_flush(connection);
}

// Watches the window for the moments Qt has just given the window system
// a title (see the header).
class EmptyCaptionKeeper : public QObject {
 public:
  explicit EmptyCaptionKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && window_.windowTitle().isEmpty()) {
      switch (event->type()) {
        case QEvent::WinIdChange:
        case QEvent::Show:
        case QEvent::WindowTitleChange:
          ClearX11Caption(window_);
          break;
        default:
          break;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& window_;
};

}  // namespace

void KeepEmptyCaptionEmpty(QWidget& window) { new EmptyCaptionKeeper(window); }

}  // namespace app
