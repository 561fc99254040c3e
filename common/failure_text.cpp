/*
 * Builds both failure texts, each with its own rule for the closing dot: "Done!" stays as it is in
 * ReportText but becomes "Done!." in StartupErrorText.
 */
#include "common/failure_text.h"

namespace common {

QString ReportText(QStringView message) {
  QString text = message.toString();
  // Comparing UTF-16 units is enough: a surrogate is above U+002E anyway.
  if (!text.isEmpty() && text.back().unicode() > u'.') text += u'.';
  return text;
}

QString StartupErrorText(QStringView kind, QStringView module, std::uintptr_t offset,
                         QStringView message) {
  // All three values go into one arg call, so a "%1" inside a kind or module name is not replaced
  // in turn. Upper-casing applies to the offset alone.
  QString text = QStringLiteral("Exception %1 in module %2 at %3.\r\n")
                     .arg(kind, module,
                          QStringLiteral("%1")
                              .arg(static_cast<qulonglong>(offset), 8, 16, QLatin1Char('0'))
                              .toUpper());
  text += message;
  if (!message.isEmpty() && message.back() != u'.') text += u'.';
  text += QStringLiteral("\r\n");
  return text;
}

}  // namespace common
