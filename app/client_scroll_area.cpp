#include "app/client_scroll_area.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/scroll_into_view.h"

namespace app {

bool ScrollsToFocus(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
      return true;
    default:
      return false;
  }
}

ClientScrollArea::ClientScrollArea(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
    bar->setSingleStep(kScrollArrowStep);
    bar->setTracking(false);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->installEventFilter(this);
  }
  // Only a FocusIn event says why the focus came; focusChanged does not.
  qApp->installEventFilter(this);
}

void ClientScrollArea::ShowControl(const QWidget& control) {
  const QWidget* content = widget();
  if (content == nullptr || !content->isAncestorOf(&control)) return;
  const QRect inner = InnerArea(control);
  const QRect area(control.mapTo(content, inner.topLeft()), inner.size());
  const QRect view(horizontalScrollBar()->value(), verticalScrollBar()->value(),
                   viewport()->width(), viewport()->height());
  const QPoint target = LeastScroll(view, area);
  horizontalScrollBar()->setValue(target.x());
  verticalScrollBar()->setValue(target.y());
}

bool ClientScrollArea::focusNextPrevChild(bool next) {
  // QScrollArea would scroll the new focus into view with a 50-pixel
  // margin; OnFocusIn does the scrolling, with the least move.
  return QWidget::focusNextPrevChild(next);
}

void ClientScrollArea::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void ClientScrollArea::wheelEvent(QWheelEvent* event) { event->ignore(); }

bool ClientScrollArea::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
    OnFocusIn(*static_cast<QWidget*>(watched), *static_cast<QFocusEvent*>(event));
  } else if (event->type() == QEvent::Wheel &&
             (watched == horizontalScrollBar() || watched == verticalScrollBar())) {
    return true;
  }
  return QScrollArea::eventFilter(watched, event);
}

void ClientScrollArea::OnFocusIn(const QWidget& control, const QFocusEvent& event) {
  if (ScrollsToFocus(event.reason())) ShowControl(control);
}

}  // namespace app
