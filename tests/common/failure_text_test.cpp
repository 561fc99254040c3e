/*
 * Checks the two ways an error message is turned into text for the user, mainly when a full stop
 * is added. ReportText decides by the character code of the last character, while StartupErrorText
 * looks only for a dot already there, so "Stop!" stays as it is in the first and becomes "Stop!."
 * in the second. An empty message gets no dot from either.
 */
#include "common/failure_text.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

// The name becomes the suffix of the generated test's name, so it must be unique and hold only
// letters and digits.
struct DotCase {
  const char* name;
  const char16_t* message;
  const char16_t* shown;
};

class ReportTextTest : public ::testing::TestWithParam<DotCase> {};

TEST_P(ReportTextTest, AppendsADotAfterCharactersAboveDot) {
  EXPECT_EQ(ReportText(QStringView(GetParam().message)), QString::fromUtf16(GetParam().shown));
}

// The dot is U+002E. The slash, U+002F, is the nearest character that gets one, and the hyphen,
// U+002D, the nearest below that does not. The emoji ends in a low surrogate, which is also above
// the dot.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTextTest,
    ::testing::Values(
        DotCase{"Letter", u"Floating point overflow", u"Floating point overflow."},
        DotCase{"Digit", u"Code 7", u"Code 7."}, DotCase{"FullStop", u"Ends.", u"Ends."},
        DotCase{"QuestionMark", u"Why?", u"Why?."}, DotCase{"Slash", u"path/", u"path/."},
        DotCase{"ExclamationMark", u"Stop!", u"Stop!"},
        DotCase{"ClosingParenthesis", u"(see above)", u"(see above)"},
        DotCase{"Blank", u"trailing ", u"trailing "}, DotCase{"Comma", u"a,", u"a,"},
        DotCase{"Hyphen", u"a-", u"a-"}, DotCase{"Apostrophe", u"'x'", u"'x'"},
        DotCase{"LineBreak", u"line\r\n", u"line\r\n"}, DotCase{"Empty", u"", u""},
        DotCase{"Cyrillic", u"расчёт", u"расчёт."}, DotCase{"Accented", u"\u00e9", u"\u00e9."},
        DotCase{"Emoji", u"emoji \U0001F600", u"emoji \U0001F600."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupErrorText, HasKindModuleOffsetAndMessageWithCrLf) {
  EXPECT_EQ(
      StartupErrorText(u"EZeroDivide", u"power-angle", 0x1A2B, u"Floating point division by zero"),
      QStringLiteral("Exception EZeroDivide in module power-angle at 00001A2B.\r\n"
                     "Floating point division by zero.\r\n"));
}

TEST(StartupErrorText, AddsTheDotAfterAnyLastCharacterButADot) {
  EXPECT_EQ(StartupErrorText(u"E", u"m", 0, u"Stop!"),
            QStringLiteral("Exception E in module m at 00000000.\r\nStop!.\r\n"));
  EXPECT_EQ(StartupErrorText(u"E", u"m", 0, u"Done."),
            QStringLiteral("Exception E in module m at 00000000.\r\nDone.\r\n"));
  EXPECT_EQ(StartupErrorText(u"E", u"m", 0, u""),
            QStringLiteral("Exception E in module m at 00000000.\r\n\r\n"));
}

// Eight hexadecimal digits are a minimum width: 0x1A2B is padded to 00001A2B, but the ten digits
// here are not cut.
TEST(StartupErrorText, OffsetsBeyond32BitsKeepAllDigits) {
  EXPECT_EQ(StartupErrorText(u"E", u"m", 0x12345ABCDEull, u"x."),
            QStringLiteral("Exception E in module m at 12345ABCDE.\r\nx.\r\n"));
}

}  // namespace
}  // namespace common
