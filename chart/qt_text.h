// The chart's texts (UTF-16, from its Qt-free core and its configuration)
// as the QStrings that Qt draws and reports.
#pragma once

#include <QString>
#include <string_view>

namespace chart {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace chart
