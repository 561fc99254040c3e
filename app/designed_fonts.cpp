#include "app/designed_fonts.h"

#include <QFontMetrics>
#include <cmath>
#include <cstdlib>

namespace app {

QString SubstituteFamily(QStringView designed_family) {
  if (designed_family == kDesignedSansFamily) return QStringLiteral("Liberation Sans");
  if (designed_family == kDesignedSerifFamily) return QStringLiteral("Liberation Serif");
  return designed_family.toString();
}

QFont DesignedFont(QStringView designed_family, int height, bool bold, bool italic) {
  QFont font(SubstituteFamily(designed_family));
  font.setStyleHint(designed_family == kDesignedSerifFamily ? QFont::Serif : QFont::SansSerif);
  font.setPixelSize(std::abs(height));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

int TextHeight(const QFont& font) {
  const QFontMetricsF metrics(font);
  return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

QSize TextSize(const QFont& font, const QString& text) {
  return {QFontMetrics(font).horizontalAdvance(text), TextHeight(font)};
}

}  // namespace app
