// The decimal and thousands separators of the user's locale, as the number
// conversions take them. The application owns one LocaleSeparators; it reads
// the locale at start and again whenever Qt announces a locale change, so a
// change takes effect at the next command.
#pragma once

#include <QLocale>
#include <QObject>

#include "calc/number_separators.h"

namespace common {

// The first character of the locale's decimal and group separators; "." and
// "," where the locale gives none.
//   de_DE -> {',', '.'}    en_US -> {'.', ','}
calc::NumberSeparators SeparatorsOf(const QLocale& locale);

class LocaleSeparators : public QObject {
  Q_OBJECT

 public:
  // Reads the default locale (the user's, unless QLocale::setDefault changed
  // it) and watches the application object for QEvent::LocaleChange.
  explicit LocaleSeparators(QObject* parent = nullptr);

  const calc::NumberSeparators& Current() const { return current_; }

 signals:
  // After the separators were read again on a locale change.
  void Changed(const calc::NumberSeparators& separators);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  calc::NumberSeparators current_;
};

}  // namespace common
