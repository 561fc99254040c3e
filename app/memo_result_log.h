// The result log on top of Memo1. The log's text has CR LF line breaks; the
// memo's document has paragraphs. Each CR LF is one paragraph break, so the
// memo's starting text "\n" (two empty paragraphs) is the log text "\r\n",
// one empty line.
#pragma once

#include <QPlainTextEdit>

#include "calc/result_log.h"

namespace app {

class MemoResultLog final : public calc::ResultLog {
 public:
  explicit MemoResultLog(QPlainTextEdit& memo) : memo_(memo) {}

  // True when the last paragraph is empty: the text is empty or ends in a
  // line break.
  bool EndsWithEmptyLine() const override;
  // Inserts `text` at the end of the document. The user's selection is
  // dropped (its text untouched), the caret ends right behind the inserted
  // text and is scrolled into view. The insertion cannot be undone: the
  // memo's undo history is cleared, as an edit that is not undoable leaves
  // the earlier steps with no place to go back to.
  void AppendAtEnd(std::u16string_view text) override;

 private:
  QPlainTextEdit& memo_;
};

}  // namespace app
