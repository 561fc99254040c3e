#include "app/locale_separators.h"

#include <QCoreApplication>
#include <QEvent>

namespace app {

namespace {

// The first code point of `text`, or `fallback` when it is empty.
char32_t FirstCodePoint(const QString& text, char32_t fallback) {
  if (text.isEmpty()) return fallback;
  if (text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate()) {
    return QChar::surrogateToUcs4(text.at(0), text.at(1));
  }
  return text.at(0).unicode();
}

}  // namespace

calc::NumberSeparators SeparatorsOf(const QLocale& locale) {
  calc::NumberSeparators separators;
  separators.decimal = FirstCodePoint(locale.decimalPoint(), U'.');
  separators.thousands = FirstCodePoint(locale.groupSeparator(), U',');
  return separators;
}

LocaleSeparators::LocaleSeparators(QObject* parent)
    : QObject(parent), current_(SeparatorsOf(QLocale())) {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->installEventFilter(this);
  }
}

bool LocaleSeparators::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
    current_ = SeparatorsOf(QLocale());
    emit Changed(current_);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace app
