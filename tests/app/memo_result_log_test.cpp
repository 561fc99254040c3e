// The result log on Memo1: the append rule with CR LF mapped to paragraphs.
#include "app/memo_result_log.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "app/log_memo.h"

namespace app {
namespace {

// The memo's plain text with its paragraph breaks as CR LF: the log's text.
QString LogTextOf(const QPlainTextEdit& memo) {
  QString text = memo.toPlainText();
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

struct AppendCase {
  const char* name;
  const char16_t* before;  // memo text, "\n" between paragraphs
  const char16_t* after;
};

class MemoLogAppend : public ::testing::TestWithParam<AppendCase> {};

TEST_P(MemoLogAppend, FollowsTheAppendRule) {
  LogMemo memo(nullptr);
  memo.setPlainText(QString::fromUtf16(GetParam().before));
  MemoResultLog log(memo);
  calc::AppendLogLine(log, u"P  = 225");
  EXPECT_EQ(memo.toPlainText(), QString::fromUtf16(GetParam().after));
  // The caret is right behind the inserted text, at the end, nothing selected.
  EXPECT_FALSE(memo.textCursor().hasSelection());
  EXPECT_EQ(memo.textCursor().position(), memo.document()->characterCount() - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoLogAppend,
    ::testing::Values(AppendCase{"Initial", u"\n", u"\nP  = 225\n"},
                      AppendCase{"Second", u"\nP  = 225\n", u"\nP  = 225\nP  = 225\n"},
                      AppendCase{"Emptied", u"", u"P  = 225\n"},
                      AppendCase{"WordWithoutBreak", u"\nnote", u"\nnote\nP  = 225"},
                      AppendCase{"AfterNoBreakResult", u"\nnote\nP  = 225",
                                 u"\nnote\nP  = 225\nP  = 225"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoResultLog, CrLfIsOneParagraphBreak) {
  LogMemo memo(nullptr);
  memo.setPlainText(QStringLiteral("\n"));
  EXPECT_EQ(LogTextOf(memo), QStringLiteral("\r\n"));
  MemoResultLog log(memo);
  EXPECT_TRUE(log.EndsWithEmptyLine());
  log.AppendAtEnd(u"a\r\nb\r\n");
  EXPECT_EQ(memo.document()->blockCount(), 4);
  EXPECT_EQ(LogTextOf(memo), QStringLiteral("\r\na\r\nb\r\n"));
  memo.setPlainText(QStringLiteral("x"));
  EXPECT_FALSE(log.EndsWithEmptyLine());
}

TEST(MemoResultLog, DropsTheSelectionKeepsItsTextAndCannotBeUndone) {
  LogMemo memo(nullptr);
  memo.setPlainText(QStringLiteral("\n"));
  memo.setFocus();
  QTest::keyClicks(&memo, QStringLiteral("abc"));
  QTextCursor selection = memo.textCursor();
  selection.setPosition(0);
  selection.setPosition(3, QTextCursor::KeepAnchor);
  memo.setTextCursor(selection);

  MemoResultLog log(memo);
  calc::AppendLogLine(log, u"P  = 1");
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("abc\nP  = 1\n"));
  EXPECT_FALSE(memo.textCursor().hasSelection());
  EXPECT_FALSE(memo.document()->isUndoAvailable());
  memo.undo();
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("abc\nP  = 1\n"));
  // The user's own edits stay undoable after it.
  QTest::keyClicks(&memo, QStringLiteral("z"));
  memo.undo();
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("abc\nP  = 1\n"));
}

TEST(MemoResultLog, ScrollsTheCaretIntoView) {
  LogMemo memo(nullptr);
  memo.resize(129, 120);
  memo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
  memo.setPlainText(QStringLiteral("\n"));
  MemoResultLog log(memo);
  for (int i = 0; i < 40; ++i) calc::AppendLogLine(log, u"P  = 225");
  QScrollBar* bar = memo.verticalScrollBar();
  EXPECT_GT(bar->value(), 0);
  EXPECT_TRUE(memo.viewport()->rect().contains(memo.cursorRect()));
}

TEST(LogMemo, WrapsWordsAndHasAVerticalBarOnly) {
  LogMemo memo(nullptr);
  EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(memo.tabChangesFocus());
  EXPECT_FALSE(memo.isReadOnly());
}

}  // namespace
}  // namespace app
