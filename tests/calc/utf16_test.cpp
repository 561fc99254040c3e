// One code point in and out of UTF-16 text, and UTF-8 for diagnostics.
#include "calc/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each text's code points (pairs whole, a lone surrogate as it is, as the
// font setup takes a text's characters) and its UTF-8.
TEST(Utf16, CodePointsAndUtf8) {
  const struct {
    std::u16string text;
    std::u32string code_points;
    std::string utf8;
  } cases[] = {
      {u"", U"", ""},
      {u"P  = 225", U"P  = 225", "P  = 225"},
      {u"\u0440\u0430\u0441\u0447\u0451\u0442", U"\u0440\u0430\u0441\u0447\u0451\u0442",
       "\xD1\x80\xD0\xB0\xD1\x81\xD1\x87\xD1\x91\xD1\x82"},
      {u"1\u066B5", U"1\u066B5",
       "1\xD9\xAB"
       "5"},
      {u"\U0001D7CE", U"\U0001D7CE", "\xF0\x9D\x9F\x8E"},
      {u"1\U0010FFFF5", U"1\U0010FFFF5",
       "1\xF4\x8F\xBF\xBF"
       "5"},
      {u"\u007F\u0080\u07FF\u0800\uFFFF", U"\u007F\u0080\u07FF\u0800\uFFFF",
       "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      // Unpaired surrogates cannot be written as UTF-8: each becomes U+FFFD.
      {u"a\xD800", U"a\xD800", "a\xEF\xBF\xBD"},
      {u"\xDC00z", U"\xDC00z", "\xEF\xBF\xBDz"},
      {u"\xDC00\xD800", U"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {u"\xDFFF", U"\xDFFF", "\xEF\xBF\xBD"},
      {u"\xD800\xD800\xDC00", U"\xD800\U00010000", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
      {std::u16string(u"\0", 1), std::u32string(U"\0", 1), std::string("\0", 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(calc::ToUtf8(c.text), c.utf8);
    std::u32string code_points = U">";
    calc::AppendCodePoints(code_points, c.text);
    EXPECT_EQ(code_points, U">" + c.code_points);
    // Back from UTF-8, where the text has a UTF-8 form (no lone surrogate).
    if (calc::ToUtf8(c.text).find("\xEF\xBF\xBD") == std::string::npos) {
      std::u16string back = u">";
      EXPECT_TRUE(calc::AppendUtf8(back, c.utf8));
      EXPECT_EQ(back, u">" + c.text);
    }
  }
}

// What is not UTF-8 is refused, with what came before the fault kept; the
// byte-order mark and the edges of each length are characters.
TEST(Utf16, Utf8IsReadStrictly) {
  const struct {
    std::string utf8;
    bool valid;
    std::u16string text;  // what AppendUtf8 leaves, after ">"
  } cases[] = {
      {"\xEF\xBB\xBF"
       "5",
       true, u"\uFEFF5"},
      {"\xC2\x80\xDF\xBF", true, u"\u0080\u07FF"},
      {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80", true, u"\u0800\uD7FF\uE000"},
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true, u"\U00010000\U0010FFFF"},
      {"1\xFF", false, u"1"},              // never in UTF-8
      {"12\x80", false, u"12"},            // a stray continuation byte
      {"\xC0\xAF", false, u""},            // "/" overlong in two bytes
      {"\xC1\xBF", false, u""},            // overlong
      {"\xE0\x9F\xBF", false, u""},        // U+07FF overlong in three bytes
      {"\xF0\x8F\xBF\xBF", false, u""},    // U+FFFF overlong in four bytes
      {"a\xED\xA0\x80", false, u"a"},      // an encoded surrogate, U+D800
      {"\xED\xBF\xBF", false, u""},        // U+DFFF
      {"\xF4\x90\x80\x80", false, u""},    // above U+10FFFF
      {"\xF5\x80\x80\x80", false, u""},    // a lead byte past F4
      {"x\xE2\x82", false, u"x"},          // cut short at the end
      {"\xE2\x82x", false, u""},           // cut short by an ASCII byte
      {"\xD1\x80\xD1", false, u"\u0440"},  // the second one cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::u16string out = u">";
    EXPECT_EQ(calc::AppendUtf8(out, c.utf8), c.valid);
    EXPECT_EQ(out, u">" + c.text);
  }
}

// A code point written and matched back, inside and outside the Basic
// Multilingual Plane; a surrogate pair is matched only whole.
TEST(Utf16, CodePointsRoundTripAndMatchOnlyWhole) {
  const struct {
    char32_t c;
    std::u16string units;
  } cases[] = {
      {U'.', u"."},
      {U'\u066B', u"\u066B"},
      {U'\uFFFF', u"\uFFFF"},
      {U'\U00010000', u"\xD800\xDC00"},
      {U'\U0001D7CE', u"\U0001D7CE"},
      {U'\U0010FFFF', u"\xDBFF\xDFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.c));
    std::u16string written;
    calc::AppendCodePoint(written, c.c);
    EXPECT_EQ(written, c.units);
    EXPECT_EQ(calc::FirstCodePoint(c.units + u"x", U'?'), c.c);
    const std::u16string text = u"1" + c.units + u"5";
    EXPECT_EQ(calc::MatchCodePoint(text, 1, c.c), c.units.size());
    EXPECT_EQ(calc::MatchCodePoint(text, 0, c.c), 0u);
    // Cut after the first unit of a pair: no match, and no read past the
    // end; decoded, that unit stands alone.
    EXPECT_EQ(calc::MatchCodePoint(std::u16string_view(text).substr(0, 2), 1, c.c),
              c.units.size() == 1 ? 1u : 0u);
    const calc::DecodedCodePoint cut =
        calc::DecodeCodePoint(std::u16string_view(text).substr(0, 2), 1);
    EXPECT_EQ(cut.value, static_cast<char32_t>(c.units[0]));
    EXPECT_EQ(cut.units, 1u);
    EXPECT_EQ(calc::MatchCodePoint(text, text.size(), c.c), 0u);
  }
}

TEST(Utf16, FirstCodePointOfEmptyTextIsTheFallback) {
  EXPECT_EQ(calc::FirstCodePoint(u"", U','), U',');
  // A lone surrogate stands for itself.
  EXPECT_EQ(calc::FirstCodePoint(u"\xD800", U','), U'\xD800');
  EXPECT_EQ(calc::FirstCodePoint(u"\xDC00\xD800", U','), U'\xDC00');
}

}  // namespace
