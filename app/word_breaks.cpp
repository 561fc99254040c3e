#include "app/word_breaks.h"

#include <QTextBoundaryFinder>

namespace app {

namespace {

// `word` with a zero-width space at each grapheme boundary inside it.
void AppendBreakable(QStringView word, QString& out) {
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
  qsizetype start = 0;
  for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
    if (start > 0) out += QChar(kZeroWidthSpace);
    out += word.mid(start, end - start);
    start = end;
  }
}

}  // namespace

QString BreakWordsWiderThan(const QString& text, const QFontMetricsF& metrics, qreal width) {
  QString out;
  QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = lines.toNextBoundary();
    if (end <= start) end = text.size();
    const QStringView piece = QStringView(text).mid(start, end - start);
    // The blanks after a word may run past the line's end.
    qsizetype word_length = piece.size();
    while (word_length > 0 && piece[word_length - 1].isSpace()) --word_length;
    const QStringView word = piece.first(word_length);
    if (metrics.horizontalAdvance(word.toString()) > width) {
      AppendBreakable(word, out);
      out += piece.mid(word_length);
    } else {
      out += piece;
    }
    start = end;
  }
  return out;
}

}  // namespace app
