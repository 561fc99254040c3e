#include "app/designed_placement.h"

#include <QEvent>
#include <QWidget>

namespace app {

DesignedPlacement::DesignedPlacement(QWidget& window, const QRect& outer)
    : QObject(&window), window_(window), outer_(outer) {
  window_.move(outer_.topLeft());
  window_.resize(outer_.size());
  window_.installEventFilter(this);
}

void DesignedPlacement::Keep(QWidget& window, const QRect& outer) {
  // Owned by `window` through the parent given in the constructor.
  new DesignedPlacement(window, outer);
}

bool DesignedPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && !framed_ &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
       event->type() == QEvent::Show)) {
    const QSize frame = window_.frameGeometry().size() - window_.size();
    if (frame.width() > 0 || frame.height() > 0) {
      framed_ = true;
      window_.resize(outer_.size() - frame);
      window_.move(outer_.topLeft());
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace app
