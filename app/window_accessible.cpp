#include "app/window_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "app/form1.h"

namespace app {

namespace {

QAccessibleInterface* MakeWindowAccessible(const QString& class_name, QObject* object) {
  if (object == nullptr || !object->isWidgetType() ||
      class_name != QLatin1String(TForm1::staticMetaObject.className())) {
    return nullptr;
  }
  // QAccessibleWidget names a window by its title.
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void InstallWindowAccessibility() { QAccessible::installFactory(MakeWindowAccessible); }

}  // namespace app
