/*
 * Checks the scale factor in the environment against the program's limits and sets `problem` only
 * when it returns false.
 */
#include "common/screen_scale.h"

#include <QByteArray>

namespace common {

bool ScaleFactorUsable(QString& problem) {
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return true;
  const QByteArray text = qgetenv("QT_SCALE_FACTOR");
  bool number = false;
  const double factor = text.toDouble(&number);
  // Both comparisons are false for NaN, so it is refused; the limits themselves pass.
  if (!number || (factor >= kMinScale && factor <= kMaxScale)) return true;
  problem = QStringLiteral("QT_SCALE_FACTOR \"%1\" is not a scale from %2 to %3")
                .arg(QString::fromLocal8Bit(text))
                .arg(kMinScale)
                .arg(kMaxScale);
  return false;
}

}  // namespace common
