#include "app/window_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace app {

namespace {

// The property that marks the windows this factory serves.
constexpr char kApplicationWindow[] = "power-angle-application-window";

QAccessibleInterface* MakeWindowAccessible(const QString& /*class_name*/, QObject* object) {
  if (object == nullptr || !object->isWidgetType() || !static_cast<QWidget*>(object)->isWindow() ||
      !object->property(kApplicationWindow).toBool()) {
    return nullptr;
  }
  // QAccessibleWidget names a window by its title.
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void InstallWindowAccessibility(QWidget& window) {
  window.setProperty(kApplicationWindow, true);
  QAccessible::installFactory(MakeWindowAccessible);
}

}  // namespace app
