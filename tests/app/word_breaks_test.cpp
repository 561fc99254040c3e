// Break points inside the words that are too wide for a line.
#include "app/word_breaks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>

namespace app {
namespace {

struct BreakCase {
  const char* name;
  const char16_t* text;
  const char16_t* room;  // the width of this text is the line's width
  const char16_t* expected;
};

class WordBreaksTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(WordBreaksTest, BreaksOnlyTheWordsWiderThanTheLine) {
  const QFontMetricsF metrics(QApplication::font());
  const BreakCase& c = GetParam();
  const QString text = QString::fromUtf16(c.text);
  const QString broken =
      BreakWordsWiderThan(text, metrics, metrics.horizontalAdvance(QString::fromUtf16(c.room)));
  EXPECT_EQ(broken, QString::fromUtf16(c.expected));
  EXPECT_EQ(QString(broken).remove(QChar(kZeroWidthSpace)), text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordBreaksTest,
    ::testing::Values(BreakCase{"WordsThatFitStay", u"Floating point division by zero.",
                                u"Floating point", u"Floating point division by zero."},
                      BreakCase{"ALongWordBreaksEverywhere", u"ab cdefg", u"cde",
                                u"ab c\u200Bd\u200Be\u200Bf\u200Bg"},
                      // The blanks after a word are not part of it and stay unbroken.
                      BreakCase{"BlanksAfterTheWordStay", u"abcdef  gh", u"abc",
                                u"a\u200Bb\u200Bc\u200Bd\u200Be\u200Bf  gh"},
                      BreakCase{"LineBreaksStay", u"abcd\nab", u"ab",
                                u"a\u200Bb\u200Bc\u200Bd\nab"},
                      // A character outside the BMP (a surrogate pair) and a letter with
                      // a combining accent are never split.
                      BreakCase{"SurrogatePairsStayWhole", u"\U0001D538\U0001D538\U0001D538",
                                u"\U0001D538", u"\U0001D538\u200B\U0001D538\u200B\U0001D538"},
                      BreakCase{"AccentsStayWithTheirLetters", u"e\u0301e\u0301e\u0301", u"e",
                                u"e\u0301\u200Be\u0301\u200Be\u0301"},
                      BreakCase{"EmptyText", u"", u"a", u""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
