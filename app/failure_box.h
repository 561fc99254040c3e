// The message box that shows a failure: the critical icon, an OK button
// alone, plain text, modal over the whole application. Ctrl+C copies its
// caption and text to the clipboard (Qt does that only on Windows), so a
// user can paste the error into a report. The caption is shown as given, an
// empty one too (empty_caption.h).
//
// The whole text is always shown. QMessageBox sizes the box to its text
// within the screen's width but never breaks a word wider than that, so the
// rest of such a word (and what follows it on its line) would lie past the
// box's edge; here such a word breaks anywhere instead (word_breaks.h), and
// the box keeps the width QMessageBox gives text of ordinary words. A text
// too long for the screen's height (a field can hold any amount of text, and
// the message quotes it) scrolls inside the box, so that the box, its OK
// button included, always fits on the screen.
#pragma once

#include <QMessageBox>
#include <QString>

namespace app {

class FailureBox : public QMessageBox {
  Q_OBJECT

 public:
  FailureBox(const QString& caption, const QString& text, QWidget* parent);

  // The text exactly as given. Once the box is shown, text() may hold
  // zero-width spaces where a long word may break.
  const QString& Message() const { return message_; }

  // What Ctrl+C puts on the clipboard:
  //   "---------------------------\n<caption>\n---------------------------\n"
  //   "<Message()>\n---------------------------\nOK\n---------------------------\n"
  QString ClipboardText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Lets the words wider than the text's room break anywhere; true if any was.
  bool BreakLongWords();
  // Puts the text into a scrolling area when the box would be taller than
  // the screen; true if it did.
  bool FitToScreenHeight();

  QString message_;
};

}  // namespace app
