#include "app/failure_box.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace app {

FailureBox::FailureBox(const QString& caption, const QString& text, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent) {
  // A failure text quotes what the user typed; it must never be read as markup.
  setTextFormat(Qt::PlainText);
  setWindowModality(Qt::ApplicationModal);
}

QString FailureBox::ClipboardText() const {
  const QString separator = QStringLiteral("---------------------------\n");
  QString buttons;
  for (const QAbstractButton* b : this->buttons()) {
    if (!buttons.isEmpty()) buttons += QStringLiteral("   ");
    buttons += b->text().remove(u'&');
  }
  return separator + windowTitle() + u'\n' + separator + text() + u'\n' + separator + buttons +
         u'\n' + separator;
}

void FailureBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(ClipboardText());
    event->accept();
    return;
  }
  QMessageBox::keyPressEvent(event);
}

}  // namespace app
