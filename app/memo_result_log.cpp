#include "app/memo_result_log.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace app {

bool MemoResultLog::EndsWithEmptyLine() const {
  return memo_.document()->lastBlock().text().isEmpty();
}

void MemoResultLog::AppendAtEnd(std::u16string_view text) {
  QString inserted = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  inserted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

  QTextDocument* document = memo_.document();
  QTextCursor cursor(document);
  cursor.movePosition(QTextCursor::End);
  document->setUndoRedoEnabled(false);
  cursor.insertText(inserted);
  document->setUndoRedoEnabled(true);
  memo_.setTextCursor(cursor);
  memo_.ensureCursorVisible();
}

}  // namespace app
