// Break points inside words too wide for a line. Qt's text layout breaks a
// line only between words, so a word wider than the line runs out of it; a
// zero-width space (U+200B) inside such a word lets the line break there
// and shows nothing.
#pragma once

#include <QFontMetricsF>
#include <QString>

namespace app {

inline constexpr char16_t kZeroWidthSpace = u'\u200B';

// `text` with a zero-width space between every two characters (grapheme
// clusters, so a surrogate pair or a letter with its accents stays whole)
// of each word that is wider than `width` pixels in `metrics`. A word is a
// piece between two places where a line may break, without the blanks after
// it; words that fit are left as they are, so is text with none too wide.
//   BreakWordsWiderThan("ab cdefg", metrics, width of "cde")
//     -> "ab c\u200Bd\u200Be\u200Bf\u200Bg"
QString BreakWordsWiderThan(const QString& text, const QFontMetricsF& metrics, qreal width);

}  // namespace app
