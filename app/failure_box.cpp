#include "app/failure_box.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <algorithm>

#include "app/empty_caption.h"
#include "app/word_breaks.h"

namespace app {

FailureBox::FailureBox(const QString& caption, const QString& text, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent), message_(text) {
  // A failure text quotes what the user typed; it must never be read as markup.
  setTextFormat(Qt::PlainText);
  setWindowModality(Qt::ApplicationModal);
  // The caption (the application title) may be empty, and Qt would show the
  // executable's name instead. Kept empty on X11; on Wayland the name still
  // shows, as Qt gives no way to send an empty title (empty_caption.h).
  KeepEmptyCaptionEmpty(*this);
}

QString FailureBox::ClipboardText() const {
  const QString separator = QStringLiteral("---------------------------\n");
  QString buttons;
  for (const QAbstractButton* b : this->buttons()) {
    if (!buttons.isEmpty()) buttons += QStringLiteral("   ");
    buttons += b->text().remove(u'&');
  }
  return separator + windowTitle() + u'\n' + separator + message_ + u'\n' + separator + buttons +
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

void FailureBox::showEvent(QShowEvent* event) {
  // QMessageBox sizes the box to its text here, then places it.
  QMessageBox::showEvent(event);
  const bool broken = BreakLongWords();
  const bool scrolled = FitToScreenHeight();
  if ((broken || scrolled) && !event->spontaneous() && !testAttribute(Qt::WA_Moved)) {
    // Placed again at its new size, as QDialog placed it at the first.
    adjustPosition(parentWidget());
    setAttribute(Qt::WA_Moved, false);
  }
}

bool FailureBox::BreakLongWords() {
  const auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (label == nullptr) return false;
  bool broken = false;
  // QMessageBox made the label as wide as the longest word allows within the
  // screen. Once the words wider than that may break, it sizes the box again,
  // never wider, and at least as wide as every word left whole: the second
  // pass finds nothing more to break.
  for (int pass = 0; pass < 3; ++pass) {
    const QString shown = BreakWordsWiderThan(message_, QFontMetricsF(label->font(), label),
                                              label->contentsRect().width());
    if (shown == text()) break;
    // A selection in the label would copy the break points; Ctrl+C in the
    // box copies the text as given.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(shown);
    broken = true;
  }
  return broken;
}

bool FailureBox::FitToScreenHeight() {
  const QScreen* where = screen();
  auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(layout());
  if (where == nullptr || label == nullptr || grid == nullptr) return false;
  if (label->parentWidget() != this) return false;  // scrolling already
  // The frame the window system adds is known once the box has been shown
  // framed; until then leave room for a title bar of a usual height.
  const int frame = std::max(frameGeometry().height() - height(), 40);
  const int room = where->availableGeometry().height() - frame;
  if (height() <= room) return false;

  const int text_width = label->width();
  const int others = height() - label->height();  // icon rows, button, margins
  auto* area = new QScrollArea(this);
  area->setObjectName(QStringLiteral("qt_msgbox_scrolled_text"));
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area->setWidgetResizable(false);
  // The label's old layout item is handed back to us to delete.
  delete grid->replaceWidget(label, area);
  label->setFixedSize(text_width, label->heightForWidth(text_width));
  area->setWidget(label);
  const int area_width = text_width + area->verticalScrollBar()->sizeHint().width();
  area->setFixedSize(area_width, std::max(room - others, fontMetrics().height() * 3));
  setFixedSize(width() + area_width - text_width, others + area->height());
  return true;
}

}  // namespace app
