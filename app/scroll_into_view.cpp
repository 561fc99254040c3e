#include "app/scroll_into_view.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace app {

int LeastScrollOnAxis(int view_start, int view_extent, int area_start, int area_extent) {
  if (area_extent > view_extent || area_start < view_start) return area_start;
  if (area_start + area_extent > view_start + view_extent) {
    return area_start + area_extent - view_extent;
  }
  return view_start;
}

QPoint LeastScroll(const QRect& view, const QRect& area) {
  return {LeastScrollOnAxis(view.x(), view.width(), area.x(), area.width()),
          LeastScrollOnAxis(view.y(), view.height(), area.y(), area.height())};
}

QRect InnerArea(const QWidget& control) {
  if (const auto* scrolling = qobject_cast<const QAbstractScrollArea*>(&control)) {
    return scrolling->viewport()->geometry();
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
    if (!edit->hasFrame()) return edit->rect();
    QStyleOptionFrame option;
    option.initFrom(edit);
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    return edit->rect().adjusted(frame, frame, -frame, -frame);
  }
  return control.contentsRect();
}

}  // namespace app
