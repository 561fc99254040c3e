#include "chart/chart_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

#include "chart/chart_view.h"
#include "chart/core/chart_description.h"
#include "chart/qt_text.h"

namespace chart {

namespace {

// The timer that coalesces a chart's notifications is its child by this name.
constexpr const char* kNotifierName = "chart-accessible-notifier";

class ChartAccessible : public QAccessibleWidget {
 public:
  explicit ChartAccessible(ChartView* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name: {
        const QString own = widget()->accessibleName();
        return own.isEmpty() ? ToQString(kChartName) : own;
      }
      case QAccessible::Description:
        return ToQString(ChartDescription(static_cast<const ChartView*>(widget())->Model()));
      default:
        return QAccessibleWidget::text(kind);
    }
  }
};

QAccessibleInterface* MakeChartAccessible(const QString& class_name, QObject* object) {
  if (object == nullptr || !object->isWidgetType() ||
      class_name != QLatin1String(ChartView::staticMetaObject.className())) {
    return nullptr;
  }
  return new ChartAccessible(static_cast<ChartView*>(object));
}

}  // namespace

void InstallChartAccessibility() { QAccessible::installFactory(MakeChartAccessible); }

void NoteChartChanged(ChartView& chart) {
  if (!QAccessible::isActive()) return;
  auto* notifier =
      chart.findChild<QTimer*>(QLatin1String(kNotifierName), Qt::FindDirectChildrenOnly);
  if (notifier == nullptr) {
    notifier = new QTimer(&chart);
    notifier->setObjectName(QLatin1String(kNotifierName));
    notifier->setSingleShot(true);
    notifier->setInterval(0);
    QObject::connect(notifier, &QTimer::timeout, &chart, [&chart] {
      QAccessibleEvent event(&chart, QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&event);
    });
  }
  if (!notifier->isActive()) notifier->start();
}

}  // namespace chart
