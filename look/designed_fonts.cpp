#include "look/designed_fonts.h"

#include <QFontMetrics>
#include <cmath>
#include <cstdlib>

namespace look {

namespace {

struct Substitute {
  QStringView designed;
  QStringView installed;
  QFont::StyleHint hint;
};

constexpr Substitute kSubstitutes[] = {
    {kDesignedSansFamily, u"Liberation Sans", QFont::SansSerif},
    {kDesignedSerifFamily, u"Liberation Serif", QFont::Serif},
    {kDesignedArialFamily, u"Liberation Sans", QFont::SansSerif},
};

const Substitute* FindSubstitute(QStringView designed_family) {
  for (const Substitute& s : kSubstitutes) {
    if (s.designed == designed_family) return &s;
  }
  return nullptr;
}

}  // namespace

QString SubstituteFamily(QStringView designed_family) {
  const Substitute* s = FindSubstitute(designed_family);
  return (s != nullptr ? s->installed : designed_family).toString();
}

QFont DesignedFont(QStringView designed_family, int height, bool bold, bool italic) {
  QFont font(SubstituteFamily(designed_family));
  const Substitute* s = FindSubstitute(designed_family);
  font.setStyleHint(s != nullptr ? s->hint : QFont::AnyStyle);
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

}  // namespace look
