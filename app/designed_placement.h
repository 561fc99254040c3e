// Keeps a top-level window at its designed outer geometry, frame and title
// bar included. Qt places the frame's top-left where asked but sizes only
// the client area, and the frame's size is known only once the window
// manager has framed the shown window; then the client area is shrunk by the
// frame's size, once. Without a window manager (or a frame) the client area
// has the designed outer size.
#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace app {

class DesignedPlacement : public QObject {
  Q_OBJECT

 public:
  // Places `window` now and corrects its size when its frame becomes known.
  // The placement is a child object of `window`: the window owns it, and it
  // lives as long as the window does.
  static void Keep(QWidget& window, const QRect& outer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DesignedPlacement(QWidget& window, const QRect& outer);

  QWidget& window_;
  QRect outer_;
  bool framed_ = false;
};

}  // namespace app
