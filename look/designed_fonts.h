// The program's fonts, in the window and in the chart. The layout was
// designed with "MS Sans Serif", "Times New Roman" and "Arial", which Linux
// does not have; each is replaced by an installed metric-compatible family
// with Cyrillic (Debian fonts-liberation2), so the designed positions hold
// without scaling at 96 dpi: Liberation Sans at 11 px is 13 px high (see
// TextHeight), like "MS Sans Serif" at 8 pt. This table is the one place that
// maps a designed family to an installed one.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringView>

namespace look {

inline constexpr QStringView kDesignedSansFamily = u"MS Sans Serif";
inline constexpr QStringView kDesignedSerifFamily = u"Times New Roman";
inline constexpr QStringView kDesignedArialFamily = u"Arial";

// The installed family used for a designed one; other names are kept.
//   "MS Sans Serif" -> "Liberation Sans", "Times New Roman" -> "Liberation Serif",
//   "Arial" -> "Liberation Sans"
QString SubstituteFamily(QStringView designed_family);

// A font given as designed: `height` is the negative character height in
// pixels (-11 is 8 pt at 96 dpi), applied as a pixel size.
QFont DesignedFont(QStringView designed_family, int height, bool bold = false, bool italic = false);

// The text height of `font` in pixels, the height of the text "0" that the
// layout was designed against: the font's ascent and descent, each rounded
// up to whole pixels, as the designing platform measures text. Liberation
// Sans at 11 px: 10 + 3 = 13; Liberation Serif bold italic at 16 px:
// 15 + 4 = 19, the designed label height. (QFontMetrics rounds each to
// nearest and would give 12 and 17.)
int TextHeight(const QFont& font);

// The size of a one-line `text` in `font`: its advance width by TextHeight.
QSize TextSize(const QFont& font, const QString& text);

}  // namespace look
