// Turns Qt's accessibility on for the lifetime of one object and records the
// events the widgets send, as a screen reader would receive them.
//
// Qt 6.4 sends events to an update handler (QAccessible::installUpdateHandler)
// only while the platform's accessibility is active, and on the offscreen
// platform nothing activates it: QAccessible::setActive merely tells the
// activation observers. So the recorder switches the platform's
// QPlatformAccessibility on itself (Qt's private API, Debian
// qt6-base-private-dev, the way Qt's own accessibility tests do), and off
// again when it goes. One recorder at a time.
#pragma once

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <cassert>
#include <utility>
#include <vector>

namespace test_support {

class AccessibilityEvents {
 public:
  AccessibilityEvents() {
    assert(current_ == nullptr);
    current_ = this;
    previous_handler_ = QAccessible::installUpdateHandler(&AccessibilityEvents::Record);
    if (QPlatformAccessibility* platform = Platform()) platform->setActive(true);
  }
  ~AccessibilityEvents() {
    if (QPlatformAccessibility* platform = Platform()) platform->setActive(false);
    QAccessible::installUpdateHandler(previous_handler_);
    current_ = nullptr;
  }
  AccessibilityEvents(const AccessibilityEvents&) = delete;
  AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

  // Whether events reach the recorder (the platform has an accessibility).
  static bool Active() { return QAccessible::isActive(); }

  // How many events of `type` were sent for `object` since the start or the
  // last Clear.
  int Count(const QObject* object, QAccessible::Event type) const {
    int count = 0;
    for (const auto& [source, kind] : events_) count += source == object && kind == type ? 1 : 0;
    return count;
  }
  void Clear() { events_.clear(); }

 private:
  static QPlatformAccessibility* Platform() {
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration != nullptr ? integration->accessibility() : nullptr;
  }
  static void Record(QAccessibleEvent* event) {
    if (current_ != nullptr) current_->events_.emplace_back(event->object(), event->type());
  }

  static inline AccessibilityEvents* current_ = nullptr;
  QAccessible::UpdateHandler previous_handler_ = nullptr;
  // The sender is kept guarded: a widget deleted later must not match a new
  // one made at its address.
  std::vector<std::pair<QPointer<QObject>, QAccessible::Event>> events_;
};

}  // namespace test_support
