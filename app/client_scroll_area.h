// The window's scrolling client area. It scrolls one content widget of fixed
// size with no margin. Arrow clicks move the view by 8 pixels, track clicks
// by the visible extent; dragging a thumb moves the view on release. The
// mouse wheel and the keyboard never scroll it, it never takes the focus,
// and when a control inside takes the focus the view moves by the least
// amount that shows the control's inner area.
#pragma once

#include <QScrollArea>

namespace app {

inline constexpr int kScrollArrowStep = 8;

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
  void OnFocusChanged(QWidget* old_focus, QWidget* new_focus);
};

}  // namespace app
