#include "chart/chart_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cassert>
#include <utility>

#include "chart/core/chart_description.h"
#include "chart/qt_text.h"

namespace chart {

namespace {

// The chart widget as the interface sees it, or none for another object.
AccessibleChart* AsChart(QObject* object) {
  return object != nullptr && object->isWidgetType() ? dynamic_cast<AccessibleChart*>(object)
                                                     : nullptr;
}

QString DescriptionOf(const QWidget& chart) {
  const auto* described = dynamic_cast<const AccessibleChart*>(&chart);
  assert(described != nullptr);
  return described->AccessibleDescription();
}

// The chart's announcement: a child object of the chart that holds the
// words last announced, and the timer that gathers a handler's changes into
// one announcement.
class ChartAnnouncement : public QObject {
  Q_OBJECT

 public:
  explicit ChartAnnouncement(QWidget& chart) : QObject(&chart), said_(DescriptionOf(chart)) {
    setObjectName(QStringLiteral("chart-announcement"));
    gather_.setSingleShot(true);
    gather_.setInterval(0);
    connect(&gather_, &QTimer::timeout, this, [this, &chart] { Announce(chart); });
  }

  void Schedule() {
    if (!gather_.isActive()) gather_.start();
  }

  // The words last announced; before the first announcement, the chart's
  // first description, which nobody heard.
  const QString& Said() const { return said_; }
  bool HasSpoken() const { return has_spoken_; }

 private:
  void Announce(QWidget& chart) {
    QAccessibleEvent changed(&chart, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    QString description = DescriptionOf(chart);
    if (description == said_) return;
    said_ = std::move(description);
    has_spoken_ = true;
    // The new name first: AT-SPI clients drop the name they cached.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }

  QTimer gather_;
  QString said_;
  bool has_spoken_ = false;
};

ChartAnnouncement* AnnouncementOf(const QObject& chart) {
  return chart.findChild<ChartAnnouncement*>(QString(), Qt::FindDirectChildrenOnly);
}

class AnnouncementAccessible : public QAccessibleObject {
 public:
  explicit AnnouncementAccessible(ChartAnnouncement* announcement)
      : QAccessibleObject(announcement) {}

  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !Announcement().HasSpoken();
    state.readOnly = true;
    return state;
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? Announcement().Said() : QString();
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

 private:
  const ChartAnnouncement& Announcement() const {
    return *static_cast<const ChartAnnouncement*>(object());
  }
};

// The chart with its widget children, if any, and then its announcement.
class ChartAccessible : public QAccessibleWidget {
 public:
  ChartAccessible(QWidget* widget, AccessibleChart* chart)
      : QAccessibleWidget(widget, QAccessible::Chart), chart_(chart) {}

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name: {
        const QString own = widget()->accessibleName();
        return own.isEmpty() ? ToQString(kChartName) : own;
      }
      case QAccessible::Description:
        return chart_->AccessibleDescription();
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  // The context menu without a mouse: a screen reader's "show menu"
  // action opens it at the middle of the chart.
  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << showMenuAction();
  }
  void doAction(const QString& name) override {
    if (name != showMenuAction()) {
      QAccessibleWidget::doAction(name);
      return;
    }
    if (widget()->isEnabled()) chart_->OpenMenuAt(widget()->mapToGlobal(widget()->rect().center()));
  }

  int childCount() const override {
    return QAccessibleWidget::childCount() + (Announcement() != nullptr ? 1 : 0);
  }
  QAccessibleInterface* child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    if (index == widgets && Announcement() != nullptr) {
      return QAccessible::queryAccessibleInterface(Announcement());
    }
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const ChartAnnouncement* announcement = Announcement();
    if (announcement != nullptr && child != nullptr && child->object() == announcement) {
      return QAccessibleWidget::childCount();
    }
    return QAccessibleWidget::indexOfChild(child);
  }

 private:
  ChartAnnouncement* Announcement() const { return AnnouncementOf(*widget()); }

  AccessibleChart* chart_;
};

QAccessibleInterface* MakeInterface(const QString& class_name, QObject* object) {
  if (object == nullptr) return nullptr;
  if (AccessibleChart* chart = AsChart(object)) {
    return new ChartAccessible(static_cast<QWidget*>(object), chart);
  }
  if (class_name == QLatin1String(ChartAnnouncement::staticMetaObject.className())) {
    return new AnnouncementAccessible(static_cast<ChartAnnouncement*>(object));
  }
  return nullptr;
}

}  // namespace

void SetUpChartAccessibility(QWidget& chart) {
  QAccessible::installFactory(MakeInterface);
  if (AnnouncementOf(chart) == nullptr) new ChartAnnouncement(chart);
}

void NoteChartChanged(QWidget& chart) {
  if (!QAccessible::isActive()) return;
  if (ChartAnnouncement* announcement = AnnouncementOf(chart)) announcement->Schedule();
}

}  // namespace chart

#include "chart_accessible.moc"
