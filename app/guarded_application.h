// The application object: a QApplication whose event delivery is the last
// net for a failure that a command handler's guard did not catch. Such a
// failure is reported like any other, and the event counts as not handled.
#pragma once

#include <QApplication>

namespace app {

class GuardedApplication : public QApplication {
  Q_OBJECT

 public:
  GuardedApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace app
