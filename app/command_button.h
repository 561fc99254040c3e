// A push button that runs its command on Enter as well as on Space while it
// has the focus. QPushButton takes Enter only as a dialog's default button;
// this window has none. One press runs the command once: a held-down Enter
// does not repeat it.
#pragma once

#include <QPushButton>

namespace app {

class CommandButton : public QPushButton {
  Q_OBJECT

 public:
  CommandButton(const QString& text, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace app
