// The result log's control: a multi-line plain-text area with word wrap, an
// always-present vertical scroll bar and no horizontal scrolling. Tab moves
// the focus on instead of typing a tab; Enter starts a new line, with or
// without Shift, so the log's lines are always separated by paragraph
// breaks (its CR LF line breaks, see MemoResultLog).
#pragma once

#include <QPlainTextEdit>

namespace app {

class LogMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit LogMemo(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace app
