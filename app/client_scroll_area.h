// The window's scrolling client area. It scrolls one content widget of fixed
// size with no margin. Arrow clicks move the view by 8 pixels, track clicks
// by the visible extent; dragging a thumb moves the view on release. The
// mouse wheel and the keyboard never scroll it, and it never takes the focus.
//
// When a control inside takes the focus by the keyboard (Tab, Shift+Tab, a
// shortcut) or by a click, the view moves by the least amount that shows
// the control's inner area. A focus that only comes back (the window is
// activated again, a popup closes, the program returns it after a failure
// box) leaves the view where the user put it.
#pragma once

#include <QScrollArea>

namespace app {

inline constexpr int kScrollArrowStep = 8;

// Whether a focus arriving for `reason` brings its control into view: by a
// click, Tab, Shift+Tab or a shortcut, yes; on activation, after a popup or
// set by the program, no.
bool ScrollsToFocus(Qt::FocusReason reason);

class ClientScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  explicit ClientScrollArea(QWidget* parent);

  // Scrolls so that `control`'s inner area is in view (see LeastScroll).
  void ShowControl(const QWidget& control);

 protected:
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnFocusIn(const QWidget& control, const QFocusEvent& event);
};

}  // namespace app
