// The message box that shows a failure: the critical icon, an OK button
// alone, plain text, modal over the whole application. Ctrl+C copies its
// caption and text to the clipboard (Qt does that only on Windows), so a
// user can paste the error into a report.
#pragma once

#include <QMessageBox>
#include <QString>

namespace app {

class FailureBox : public QMessageBox {
  Q_OBJECT

 public:
  FailureBox(const QString& caption, const QString& text, QWidget* parent);

  // What Ctrl+C puts on the clipboard:
  //   "---------------------------\n<caption>\n---------------------------\n"
  //   "<text>\n---------------------------\nOK\n---------------------------\n"
  QString ClipboardText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace app
