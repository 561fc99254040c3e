/*
 * Reduces a locale's separators to single code points and keeps a current copy, read at
 * construction and again on each locale change the application object receives.
 */
#include "common/locale_separators.h"

#include <QCoreApplication>
#include <QEvent>

#include "calc/utf16.h"

namespace common {

calc::NumberSeparators SeparatorsOf(const QLocale& locale) {
  calc::NumberSeparators separators;
  separators.decimal = calc::FirstCodePoint(locale.decimalPoint().toStdU16String(), U'.');
  separators.thousands = calc::FirstCodePoint(locale.groupSeparator().toStdU16String(), U',');
  return separators;
}

LocaleSeparators::LocaleSeparators(QObject* parent)
    : QObject(parent), current_(SeparatorsOf(QLocale())) {
  // Without an application object at this moment no filter is installed, and the first reading
  // stays.
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->installEventFilter(this);
  }
}

bool LocaleSeparators::eventFilter(QObject* watched, QEvent* event) {
  // A filter on the application sees other objects' events too; the second test keeps to the
  // application's own.
  if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
    // Stored before the signal, so that a slot calling Current() gets the new values.
    current_ = SeparatorsOf(QLocale());
    emit Changed(current_);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace common
